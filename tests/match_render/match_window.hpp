#pragma once
// The game drawn in a 540 by 960 window on the virtual display, for the tests that look at what
// it shows: the game's scenes registered, ready for the start-up scene, or a real match against
// the first opponent. Without a display it opens nothing and says why, so that the test can skip
// itself.

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "platform/window/window.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {

class MatchWindow {
  public:
    static constexpr int kWidth = test_support::kWindowWidth, kHeight = test_support::kWindowHeight;

    ~MatchWindow() {
        renderer_.reset();
        window_.reset();
        engine_.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    // Opens the window with the game's scenes registered and nothing loaded yet, random numbers
    // seeded with `seed`. False, with the reason in `whyNot`, when there is no display.
    bool Open(unsigned seed, std::string& whyNot) {
        platform::Log::SetConsoleEnabled(false);
        platform::Random::Seed(seed);
        // The game's scenes have the game's memory forgotten, as in the game.
        engine_ =
            test_support::StartEngine(folder_.Path(), {.gameMemory = false, .headless = false});
        window_ = test_support::OpenTestWindow(*engine_, whyNot);
        if (!window_) {
            return false;
        }
        assets_ = LoadGameAssets(DefaultAssetFolder());
        platform::RendererOptions pictures;
        pictures.pictureFolder = assets_->folder / "pictures";
        renderer_ = std::make_unique<platform::Renderer>(*engine_, pictures);
        RegisterScenes(*engine_, assets_);
        return true;
    }

    // As Open, then the start-up scene and a single match on `look`.
    bool OpenMatch(unsigned seed, Scenes look, std::string& whyNot) {
        if (!Open(seed, whyNot)) {
            return false;
        }
        engine_->scenes().LoadScene(kStartupScene);
        SingleMatch::Launch(assets_->characters.GetCharacter(1), look);
        return true;
    }

    platform::Engine& engine() { return *engine_; }
    GameAssets& assets() { return *assets_; }

    // Plays one frame and reads back what it drew.
    platform::FrameCapture Draw() {
        engine_->Frame();
        return platform::FrameCapture::ReadBackBuffer(kWidth, kHeight);
    }

  private:
    test_support::TempFolder folder_{"kickrally-window"};
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::shared_ptr<GameAssets> assets_;
};

}  // namespace kickrally
