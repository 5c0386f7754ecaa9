// The pictures behind whole screens (the start screen's dimming, the menu pages, the shop, the
// upgrades, the pause panel, the result screens) cover the whole window in every shape: the
// interface is laid out on a 9:16 column, and a landscape or very wide window must not show the
// court undimmed on both sides of it. The result screens, which slide in from above, cover the
// window's width.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "frontend/fill_window.hpp"
#include "frontend/start_menu.hpp"
#include "match/global_manager.hpp"
#include "platform/input.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/scene_manager.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::frontend_test {
namespace {

using platform::CanvasLayout;
using platform::Vec2;

struct WindowShape {
    std::string name;
    Vec2 pixels;
};
void PrintTo(const WindowShape& shape, std::ostream* os) {
    *os << shape.name;
}

class Backdrops : public test_support::EngineTest, public testing::WithParamInterface<WindowShape> {
  protected:
    Backdrops()
        : EngineTest({.folderPrefix = "kickrally-backdrops", .screenSize = GetParam().pixels}) {}

    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
        StartLadder(engine(), *assets);
        engine().RunFor(1);
        ASSERT_NE(CanvasManager::instance, nullptr);
    }

    // Every full-screen picture shown whose centre is in the window covers all of it (a screen
    // waiting above the window to slide in is not shown there yet). Returns how many there were.
    int ExpectShownBackdropsCover(const std::string& where) {
        SCOPED_TRACE(where);
        const Vec2 screen = engine().screenSize();
        const CanvasLayout layout(screen);
        int seen = 0;
        for (const platform::Image* image : engine().FindObjectsOfType<platform::Image>()) {
            if (!image->raycastTarget || image->size.x < CanvasLayout::kReferenceResolution.x ||
                image->size.y < CanvasLayout::kReferenceResolution.y) {
                continue;
            }
            const CanvasLayout::Placement placement = layout.PlacementOf(image->gameObject());
            if (placement.centre.y > screen.y || placement.centre.y < 0) {
                continue;
            }
            ++seen;
            const platform::Rect2 rect = CanvasLayout::RectOf(placement, image->size);
            EXPECT_TRUE(rect.xMin <= 0 && rect.xMax() >= screen.x)
                << image->gameObject().name << " spans " << rect.xMin << " to " << rect.xMax()
                << " of " << screen.x;
            // A screen that slides in keeps the column's height: taller, it would show under
            // the top edge while it waits above the window.
            const FillWindow* fill = image->gameObject().GetComponent<FillWindow>();
            if (!fill || fill->tallToo) {
                EXPECT_TRUE(rect.yMin <= 0 && rect.yMax() >= screen.y)
                    << image->gameObject().name << " rises from " << rect.yMin << " to "
                    << rect.yMax() << " of " << screen.y;
            }
        }
        return seen;
    }

    void PressEscape() {
        engine().input().KeyDown(platform::Key::Escape);
        engine().RunFrames(1);
        engine().input().KeyUp(platform::Key::Escape);
        engine().RunFrames(1);
    }

    StartMenu& Menu() { return *CanvasManager::instance->startScreen->GetComponent<StartMenu>(); }

    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
};

TEST_P(Backdrops, TheStartScreenAndEachMenuPageCoverTheWindow) {
    EXPECT_EQ(ExpectShownBackdropsCover("start screen"), 1);
    for (platform::Button* StartMenu::*button :
         {&StartMenu::trophiesButton, &StartMenu::freePlayButton, &StartMenu::settingsButton,
          &StartMenu::quitButton, &StartMenu::shopButton, &StartMenu::upgradesButton}) {
        ASSERT_TRUE((Menu().*button)->Click());
        engine().RunFrames(2);
        const std::string page = (Menu().*button)->gameObject().name;
        EXPECT_GE(ExpectShownBackdropsCover(page), 2) << "the page over the start screen";
        PressEscape();
    }
}

TEST_P(Backdrops, ThePausePanelAndTheLossScreenCoverTheWindow) {
    CanvasManager::instance->startScreenButton->Click();
    engine().RunFor(6);
    VersusScreen::instance->playButton->Click();
    engine().RunFor(4);
    PressEscape();
    EXPECT_GE(ExpectShownBackdropsCover("paused"), 1);
    PressEscape();

    GlobalManager::onPlayerLose.Raise();
    engine().RunFor(2);
    EXPECT_GE(ExpectShownBackdropsCover("loss screen"), 1);
}

TEST_P(Backdrops, AWindowResizedLaterIsCoveredFromTheNextFrame) {
    engine().SetScreenSize({GetParam().pixels.y, GetParam().pixels.x});
    engine().RunFrames(1);
    EXPECT_EQ(ExpectShownBackdropsCover("turned"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Backdrops,
    testing::Values(WindowShape{"Landscape", {1366, 768}}, WindowShape{"UltraWide", {3440, 1440}},
                    WindowShape{"Column", {540, 960}}, WindowShape{"TallPhone", {720, 1600}}),
    [](const testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

}  // namespace
}  // namespace kickrally::frontend_test
