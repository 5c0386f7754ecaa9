// Coins flying into the match screen's counter, drawn in a window: halfway, gold coins are on
// their way across the court; once the last has landed, only the counter's own coin is left.
// Skips without a display (run under xvfb-run).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "economy/coins_hud.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/match_render/match_window.hpp"

namespace kickrally {
namespace {

using platform::FrameCapture;

constexpr int kWidth = MatchWindow::kWidth, kHeight = MatchWindow::kHeight;
constexpr platform::Vec3 kSource{0, -400, 0};

bool Gold(FrameCapture::Pixel p) {
    return p.r > 200 && p.g > 150 && p.b < 90;
}

class FlyingCoinsDrawn : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        if (!match_.OpenMatch(3, Scenes::Normal, whyNot)) {
            GTEST_SKIP() << whyNot;
        }
        engine_ = &match_.engine();
        assets_ = &match_.assets();
        engine_->RunFrames(2);
    }

    // Gold pixels in the lower two thirds of the picture, away from the counter.
    int GoldOverTheCourt() {
        engine_->Frame();
        FrameCapture frame = FrameCapture::ReadBackBuffer(kWidth, kHeight);
        int gold = 0;
        for (int y = 0; y < kHeight * 2 / 3; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                gold += Gold(frame.At(x, y)) ? 1 : 0;
            }
        }
        return gold;
    }

    MatchWindow match_;
    platform::Engine* engine_ = nullptr;
    GameAssets* assets_ = nullptr;
};

TEST_F(FlyingCoinsDrawn, ThirtyCoinsCrossTheScreenAndAreGoneOnceLanded) {
    int before = GoldOverTheCourt();
    bool landed = false;
    CoinsHUD::DoCoinAnimationToHUD(
        kSource, 30, 50, 0.5f, [&] { landed = true; }, 1);
    engine_->RunFrames(20);

    EXPECT_GT(GoldOverTheCourt(), before + 30 * 100) << "thirty coins in flight";
    for (int i = 0; i < 120 && !landed; ++i) {
        engine_->Frame();
    }
    EXPECT_TRUE(landed);
    EXPECT_LE(GoldOverTheCourt(), before + 50) << "none left behind";
}

}  // namespace
}  // namespace kickrally
