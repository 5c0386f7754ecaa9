// How the 1080 by 1920 interface fits screens of every shape, and how widgets nest.

#include "platform/render/canvas_layout.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"

namespace render_test {
namespace {

using namespace platform;

// Checks how interface units become pixels, using layout arithmetic alone and drawing nothing. A
// root placement is derived from the screen size, each child placement is then composed from its
// parent's, and RectOf turns the result into a pixel rectangle. The parameterised cases cover the
// root on different screen shapes, and the nesting test covers the chain below it.
struct FitCase {
    const char* name;
    Vec2 screen;
    float unitScale;
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two axis ratios has to win, or the longer side would run off the screen. On
// 1080 by 1080 the ratios are 1 and 0.5625, so the area is 607.5 pixels wide and full height. The
// 1e-3 slack absorbs float rounding at the edges.
TEST_P(CanvasFit, ReferenceAreaFitsInsideTheScreen) {
    CanvasLayout layout(GetParam().screen);
    EXPECT_FLOAT_EQ(layout.unitScale(), GetParam().unitScale);
    Rect2 reference = CanvasLayout::RectOf(layout.Root(), CanvasLayout::kReferenceResolution);
    EXPECT_GE(reference.xMin, -1e-3f);
    EXPECT_GE(reference.yMin, -1e-3f);
    EXPECT_LE(reference.xMax(), GetParam().screen.x + 1e-3f);
    EXPECT_LE(reference.yMax(), GetParam().screen.y + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasFit,
                         ::testing::Values(FitCase{"DefaultWindow", {540, 960}, 0.5f},
                                           FitCase{"Reference", {1080, 1920}, 1},
                                           FitCase{"TallPhoneFitsByWidth", {1080, 2400}, 1},
                                           FitCase{"SquareFitsByHeight", {1080, 1080}, 0.5625f},
                                           FitCase{"LandscapeFitsByHeight", {1920, 1080}, 0.5625f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasNesting, ChildOffsetAndScaleComposeThroughParents) {
    Engine engine;
    SceneObject& panel = engine.CreateObject("Panel");
    panel.SetLocalPosition({100, -200, 7});
    panel.SetLocalScale({2, 0.5f, 1});
    SceneObject& label = engine.CreateObject("Label", &panel);
    label.SetLocalPosition({10, 40, 0});
    CanvasLayout layout({540, 960});
    CanvasLayout::Placement p =
        CanvasLayout::Child(CanvasLayout::Child(layout.Root(), panel), label);
    // The root is centred at (270, 480) with scale 0.5, so this comes to (330, 390). The panel's z
    // of 7 plays no part.
    EXPECT_EQ(p.centre, (Vec2{270 + 0.5f * (100 + 2 * 10), 480 + 0.5f * (-200 + 0.5f * 40)}));
    EXPECT_EQ(p.scale, (Vec2{1, 0.25f}));
    Rect2 rect = CanvasLayout::RectOf(p, {100, 100});
    EXPECT_FLOAT_EQ(rect.width, 100);
    EXPECT_FLOAT_EQ(rect.height, 25);
}

}  // namespace
}  // namespace render_test
