// The versus screen drawn in a window between two matches of the ladder: the next opponent's
// model standing on the panel, its name, the progression bar and the trophy row.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/match_render/match_window.hpp"

namespace kickrally {
namespace {

constexpr int kWidth = MatchWindow::kWidth, kHeight = MatchWindow::kHeight;

using platform::FrameCapture;

// A canvas rectangle (centre and size in the 1080 by 1920 reference) in window pixels.
struct Area {
    float x, y, width, height;
};

class VersusDrawn : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        if (!window_.Open(1, whyNot)) {
            GTEST_SKIP() << whyNot;
        }
        engine_ = &window_.engine();
        assets_ = &window_.assets();
        // The second match of the first tournament, after a won first one.
        engine_->settings().SetInt("matchId", 1);
        engine_->settings().SetInt("tournaments/0", 2);
        engine_->scenes().LoadScene(kStartupScene);
        StartLadder(*engine_, *assets_);
    }

    // Waits for the match scene's start screen, then leaves it as a second match of the run.
    void LeaveStartScreen() {
        for (int i = 0;
             i < 600 && !(CanvasManager::instance && CanvasManager::instance->startScreen &&
                          CanvasManager::instance->startScreen->activeInHierarchy());
             ++i) {
            engine_->Frame();
        }
        ASSERT_NE(CanvasManager::instance, nullptr);
        GlobalManager::firstMatch = false;
        CanvasManager::instance->StartGame();
    }

    // Pixels of `area` that differ clearly from the panel's dark blue.
    static int Drawn(const FrameCapture& frame, Area area) {
        int count = 0;
        const int x0 = static_cast<int>(kWidth / 2 + (area.x - area.width / 2) / 2);
        const int y0 = static_cast<int>(kHeight / 2 + (area.y - area.height / 2) / 2);
        for (int y = y0; y < y0 + static_cast<int>(area.height / 2); ++y) {
            for (int x = x0; x < x0 + static_cast<int>(area.width / 2); ++x) {
                FrameCapture::Pixel p = frame.At(x, y);
                count += std::abs(p.r - 13) + std::abs(p.g - 20) + std::abs(p.b - 41) > 60 ? 1 : 0;
            }
        }
        return count;
    }

    MatchWindow window_;
    platform::Engine* engine_ = nullptr;
    GameAssets* assets_ = nullptr;
};

TEST_F(VersusDrawn, ShowsTheOpponentStandingItsNameTheBarAndTheTrophies) {
    LeaveStartScreen();
    engine_->RunFrames(120);
    engine_->Frame();
    FrameCapture frame = FrameCapture::ReadBackBuffer(kWidth, kHeight);
    if (const char* keep = std::getenv("KICKRALLY_KEEP_SHOTS")) {
        frame.WritePng(std::filesystem::path(keep) / "versus.png");
    }

    VersusScreen& versus = *VersusScreen::instance;
    ASSERT_TRUE(versus.versusCanvas->activeInHierarchy());
    EXPECT_EQ(versus.enemyName->text, "Nina Solano");
    EXPECT_EQ(versus.currentTournament->text, "Tournament 1");
    EXPECT_GT(Drawn(frame, {0, 60, 360, 900}), 5000) << "the model on its stand";
    EXPECT_GT(Drawn(frame, {-60, 690, 500, 90}), 300) << "its name";
    EXPECT_GT(Drawn(frame, {0, -470, 1000, 150}), 3000) << "the bar and its icons";
    EXPECT_GT(Drawn(frame, {0, -760, 900, 150}), 3000) << "the trophy row";
    EXPECT_GT(Drawn(frame, {390, 690, 120, 150}), 1000) << "the trophy at stake";
}

}  // namespace
}  // namespace kickrally
