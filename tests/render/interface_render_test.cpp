// The interface over the world: labels in their rectangles, bars cut by their fill amount,
// groups fading what is under them, and canvases stacked by sort order.

#include "platform/render/canvas_layout.hpp"
#include "render_fixture.hpp"

namespace render_test {
namespace {

class InterfaceRender : public RenderFixture {
  protected:
    // A widget's rectangle in pixels, for a widget placed directly under a root canvas.
    static Rect2 PixelRect(Vec2 centre, Vec2 size) {
        CanvasLayout layout({kWidth, kHeight});
        CanvasLayout::Placement root = layout.Root();
        return CanvasLayout::RectOf({root.centre + centre * layout.unitScale(), root.scale}, size);
    }

    static Rect2 Slice(Rect2 r, float from, float to) {
        return {r.xMin + r.width * from, r.yMin + 2, r.width * (to - from), r.height - 4};
    }

    static bool Magentaish(FrameCapture::Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; }
};

TEST_F(InterfaceRender, LabelPixelsLieInsideItsRectangle) {
    BuildCourt();
    SceneObject& canvas = AddCanvas();
    Text& score = AddWidget<Text>(canvas, {0, 700}, {800, 200});
    score.text = "12 - 7";
    score.fontSize = 150;
    score.color = {1, 0.9f, 0, 1};
    FrameCapture frame = DrawFrame();
    ASSERT_TRUE(renderer_->hasFont());
    Rect2 inside = PixelRect({0, 700}, {800, 200});
    EXPECT_GT(Share(frame, inside, Yellowish), 0.04f);
    Rect2 below = PixelRect({0, 0}, {1080, 1000});
    EXPECT_EQ(Share(frame, below, Yellowish), 0);
}

TEST_F(InterfaceRender, LabelAlignmentPicksTheSideOfItsRectangle) {
    struct Case {
        TextAlign align;
        float expectLeftShare, expectRightShare;  // of the label's pixels
    };
    for (Case c : {Case{TextAlign::Left, 1, 0}, Case{TextAlign::Right, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        SceneObject& canvas = AddCanvas();
        Text& label = AddWidget<Text>(canvas, {0, 0}, {1000, 200});
        label.text = "NICE";
        label.fontSize = 120;
        label.align = c.align;
        label.color = {1, 1, 0, 1};
        FrameCapture frame = DrawFrame();
        Rect2 rect = PixelRect({0, 0}, {1000, 200});
        float left = Share(frame, Slice(rect, 0, 0.5f), Yellowish);
        float right = Share(frame, Slice(rect, 0.5f, 1), Yellowish);
        EXPECT_EQ(left > 0, c.expectLeftShare > 0);
        EXPECT_EQ(right > 0, c.expectRightShare > 0);
        engine().Destroy(canvas);
    }
}

TEST_F(InterfaceRender, BarIsFilledFromTheLeftByItsFillAmount) {
    SceneObject& canvas = AddCanvas();
    Image& bar = AddWidget<Image>(canvas, {0, -600}, {800, 60});
    bar.color = {1, 0, 1, 1};
    bar.fillAmount = 0.25f;
    FrameCapture frame = DrawFrame();
    Rect2 rect = PixelRect({0, -600}, {800, 60});
    EXPECT_GT(Share(frame, Slice(rect, 0.01f, 0.24f), Magentaish), 0.99f);
    EXPECT_EQ(Share(frame, Slice(rect, 0.26f, 0.99f), Magentaish), 0);
}

TEST_F(InterfaceRender, GroupAlphaFadesEveryWidgetBelowIt) {
    struct Case {
        float alpha;
        int expectRed;  // white over black
    };
    for (Case c : {Case{1, 255}, Case{0.5f, 128}, Case{0, 0}}) {
        SCOPED_TRACE(c.alpha);
        SceneObject& canvas = AddCanvas();
        SceneObject& panel = engine().CreateObject("Panel", &canvas);
        panel.AddComponent<CanvasGroup>().alpha = c.alpha;
        SceneObject& row = engine().CreateObject("Row", &panel);
        AddWidget<Image>(row, {0, 0}, {400, 400}).color = Rgba::White();
        FrameCapture frame = DrawFrame();
        EXPECT_NEAR(frame.At(kWidth / 2, kHeight / 2).r, c.expectRed, 2);
        engine().Destroy(canvas);
    }
}

TEST_F(InterfaceRender, ChildIsPlacedRelativeToItsParentAndScaledWithIt) {
    SceneObject& canvas = AddCanvas();
    SceneObject& panel = engine().CreateObject("Panel", &canvas);
    panel.SetLocalPosition({200, 300, 0});
    panel.SetLocalScale({2, 2, 1});
    AddWidget<Image>(panel, {50, 0}, {100, 100}).color = {1, 0, 1, 1};
    FrameCapture frame = DrawFrame();
    // Centre at (200 + 2 * 50, 300) and 200 units wide.
    Rect2 expected = PixelRect({300, 300}, {200, 200});
    EXPECT_GT(Share(frame, Slice(expected, 0.02f, 0.98f), Magentaish), 0.99f);
    EXPECT_EQ(Share(frame, PixelRect({100, 300}, {100, 100}), Magentaish), 0);
}

TEST_F(InterfaceRender, HigherSortOrderCanvasDrawsOnTop) {
    SceneObject& top = AddCanvas();
    top.GetComponent<Canvas>()->sortOrder = 5;
    AddWidget<Image>(top, {0, 0}, {300, 300}).color = {1, 0, 1, 1};
    SceneObject& bottom = AddCanvas();
    AddWidget<Image>(bottom, {0, 0}, {300, 300}).color = {0, 1, 0, 1};
    FrameCapture frame = DrawFrame();
    EXPECT_TRUE(Magentaish(frame.At(kWidth / 2, kHeight / 2)));
}

TEST_F(InterfaceRender, AllWidgetsOfAFrameDrawInOneCall) {
    SceneObject& canvas = AddCanvas();
    for (int i = 0; i < 30; ++i) {
        AddWidget<Image>(canvas, {0, -900.0f + 60 * i}, {500, 40});
        AddWidget<Text>(canvas, {0, -900.0f + 60 * i}, {500, 40}).text = "x" + std::to_string(i);
    }
    DrawFrame();
    EXPECT_EQ(renderer_->drawCalls(), 1);
}

}  // namespace
}  // namespace render_test
