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
#include "platform/window/window.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"

namespace kickrally {
namespace {

using platform::FrameCapture;

constexpr int kWidth = 540, kHeight = 960;

class ShopDrawn : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        folder_ = std::filesystem::temp_directory_path() /
                  ("kickrally-shop-" + std::to_string(std::random_device{}()));
        platform::EngineOptions options;
        options.dataFolder = folder_;
        options.headless = false;
        engine_ = std::make_unique<platform::Engine>(options);
        platform::WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.resizable = false;
        window.vsync = false;
        std::string whyNot;
        window_ = platform::Window::Open(*engine_, window, whyNot);
        if (!window_) {
            GTEST_SKIP() << whyNot;
        }
        renderer_ = std::make_unique<platform::Renderer>(*engine_);
        assets_ = LoadGameAssets(DefaultAssetFolder());
        RegisterScenes(*engine_, assets_);
        engine_->scenes().LoadScene(kStartupScene);
        engine_->RunFrames(2);
        shop_ = engine_->FindObjectOfType<ShopController>(true);
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
        engine_.reset();
        std::filesystem::remove_all(folder_);
        platform::Log::SetConsoleEnabled(true);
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

    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::shared_ptr<GameAssets> assets_;
    ShopController* shop_ = nullptr;

  private:
    std::filesystem::path folder_;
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
