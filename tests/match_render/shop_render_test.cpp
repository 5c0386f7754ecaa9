// The shop drawn in a window: the dressed preview shows what the user tries on (a gold shirt
// and blue spiky hair) in the picture its camera draws, above the grid of tiles. Skips without
// a display (run under xvfb-run).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "economy/shop_controller.hpp"
#include "economy/shop_item_view.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/match_render/match_window.hpp"

namespace kickrally {
namespace {

using platform::FrameCapture;

constexpr int kWidth = MatchWindow::kWidth, kHeight = MatchWindow::kHeight;

class ShopDrawn : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        if (!window_.Open(1, whyNot)) {
            GTEST_SKIP() << whyNot;
        }
        engine_ = &window_.engine();
        assets_ = &window_.assets();
        engine_->scenes().LoadScene(kStartupScene);
        engine_->RunFrames(2);
        shop_ = engine_->FindObjectOfType<ShopController>(true);
    }

    void Tap(const std::string& id) {
        for (ShopItemView* tile : shop_->itens) {
            if (tile->itemData->id == id) {
                tile->OnClick();
            }
        }
    }

    // Pixels of the preview picture (the upper middle of the screen; rows count from the bottom)
    // that `match` accepts.
    template <class Match>
    int InPreview(const FrameCapture& frame, Match match) {
        int count = 0;
        for (int y = kHeight * 55 / 100; y < kHeight * 90 / 100; ++y) {
            for (int x = kWidth * 30 / 100; x < kWidth * 70 / 100; ++x) {
                count += match(frame.At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    FrameCapture Draw() {
        engine_->RunFrames(3);
        FrameCapture frame = FrameCapture::ReadBackBuffer(kWidth, kHeight);
        if (const char* file = std::getenv("KICKRALLY_SHOP_PNG")) {
            frame.WritePng(file);
        }
        return frame;
    }

    MatchWindow window_;
    platform::Engine* engine_ = nullptr;
    GameAssets* assets_ = nullptr;
    ShopController* shop_ = nullptr;
};

bool Gold(FrameCapture::Pixel p) {
    return p.r > 150 && p.g > 110 && p.b < 70 && p.r > p.b + 100;
}
bool Blue(FrameCapture::Pixel p) {
    // Deep blue, unlike the pale sky behind the figure.
    return p.b > 150 && p.r < 90 && p.g < 130;
}

TEST_F(ShopDrawn, ThePreviewWearsWhatIsTriedOn) {
    ASSERT_NE(shop_, nullptr);
    shop_->gameObject().SetActive(true);
    FrameCapture worn = Draw();
    Tap("shirt_gold");
    FrameCapture shirt = Draw();
    EXPECT_GT(InPreview(shirt, Gold), InPreview(worn, Gold) + 400) << "the gold shirt";
    // The blue shirt worn until now is gone, so the blue that comes next is the hair's.
    Tap("hair_blue_spikes");
    FrameCapture hair = Draw();
    EXPECT_GT(InPreview(hair, Blue), InPreview(shirt, Blue) + 40) << "the blue hair";
}

}  // namespace
}  // namespace kickrally
