// The game played with a controller alone, through SDL's game controller interface and one of
// its virtual controllers (these machines have no device): the d-pad and the south button play
// the start screen, the stick aims and the south button serves, pulling the controller out
// pauses the match, and one plugged in again resumes it with Start.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/extension_methods.hpp"
#include "frontend/pause_menu.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/window/sdl_gamepads.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally::scenario_test {
namespace {

// SetUp builds the controller backend, then the engine and its scenes, and plugs the device in
// last, since PlugIn already runs frames that need both. Input reaches the game only through
// Frames, so a change on the virtual device has no effect until one has run.
class VirtualController : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        // Both random sources get fixed seeds before the engine and scenes exist, so runs start
        // from the same random state.
        platform::Random::Seed(3);
        ExtensionMethods::SeedShuffle(3);
        gamepads = std::make_unique<platform::SdlGamepads>();
        if (!gamepads->started()) {
            // The skip returns from SetUp here, but TearDown still runs, so it has to cope with a
            // null engine and a null joystick_.
            GTEST_SKIP() << "SDL's controller subsystem does not start here";
        }
        assets = LoadGameAssets(DefaultAssetFolder());
        platform::EngineOptions options;
        options.dataFolder = folder_.Path();
        engine = std::make_unique<platform::Engine>(options);
        RegisterScenes(*engine, assets);
        engine->scenes().LoadScene(kStartupScene);
        StartLadder(*engine, *assets);
        // The event is static and the listener captures this fixture, so TearDown has to remove
        // the same delegate before the fixture is destroyed.
        GlobalManager::onPlayerHitBallServing += serveListener_;
        PlugIn();
    }

    void TearDown() override {
        GlobalManager::onPlayerHitBallServing -= serveListener_;
        // Unplugging comes before the resets because it runs two frames, which use both engine and
        // gamepads.
        Unplug();
        engine.reset();
        gamepads.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    void PlugIn() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Press and the axis calls pass controller enum values as raw joystick indices, so the
        // device needs one axis and one button for each value.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test controller";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        Frames(2);
    }

    // A null joystick_ means nothing is plugged in, so TearDown can call this again after the test
    // has already pulled the controller out.
    void Unplug() {
        if (!joystick_) {
            return;
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(device_);
        if (engine) {
            Frames(2);
        }
    }

    // Frames of the game, each seeing what the controller did before it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            SDL_Event event;
            // Polling also makes SDL read the virtual device, which turns the state set since the
            // last frame into events; the queue is emptied before the engine steps.
            while (SDL_PollEvent(&event)) {
                gamepads->Handle(event, engine->input());
            }
            engine->Frame();
        }
    }

    // The frame between the two calls matters: without it the release would overwrite the press
    // before SDL had looked at the button.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
        Frames(1);
        SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
        Frames(1);
    }

    // Presses the button every half second until `done`, at most `tries` times.
    bool PressUntil(SDL_GameControllerButton button, const std::function<bool()>& done,
                    int tries = 40) {
        // `done` is checked before each press, so a condition that already holds costs no press. A
        // try takes 2 + 30 = 32 frames, so 40 tries give up after 1280.
        for (int i = 0; i < tries && !done(); ++i) {
            Press(button);
            Frames(30);
        }
        return done();
    }

    static PauseMenu* Pause() { return platform::Engine::Get().FindObjectOfType<PauseMenu>(); }

    std::shared_ptr<GameAssets> assets;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::SdlGamepads> gamepads;
    std::vector<Vec2> serves;
    SDL_Joystick* joystick_ = nullptr;

  private:
    Delegate<void(Vec2, float)> serveListener_ = Delegate<void(Vec2, float)>::FromFunction(
        [this](Vec2 aim, float) { serves.push_back(aim); });
    test_support::TempFolder folder_{"kickrally-controller"};
    int device_ = -1;
};

TEST_F(VirtualController, PlaysTheStartScreenServesWithTheStickAndPausesWhenPulledOut) {
    ASSERT_EQ(platform::Input::gamepadCount(), 1);
    Frames(120);
    ASSERT_TRUE(PressUntil(SDL_CONTROLLER_BUTTON_A, [] {
        return MatchManager::currentMatchState == MatchState::Serving;
    })) << "the start screen's Play button, reached and pressed with the controller";

    // Full tilt to the right and up: the longest swipe to the right.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    // SDL's vertical axis grows downwards, so its minimum is up.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    Frames(2);
    // This must be a fatal check, because serves[0] is read next.
    ASSERT_TRUE(PressUntil(
        SDL_CONTROLLER_BUTTON_A, [this] { return !serves.empty(); }, 10));
    EXPECT_NEAR(serves[0].x, 1.1f, 1e-4f) << "aimed at the far right, as the stick was";
    EXPECT_NEAR(serves[0].y, 1.1f, 1e-4f);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(60);

    ASSERT_NE(Pause(), nullptr);
    EXPECT_FALSE(Pause()->paused());
    // Unplug runs two frames itself, so the pause can be checked at once.
    Unplug();
    EXPECT_TRUE(Pause()->paused()) << "a controller pulled out mid-match pauses it";
    EXPECT_EQ(platform::Input::gamepadCount(), 0);

    PlugIn();
    EXPECT_EQ(platform::Input::gamepadCount(), 1) << "one plugged in mid-match is picked up";
    // Plugging in does not resume the match; Start does, and Press runs the two frames that
    // deliver it.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Pause()->paused());
}

}  // namespace
}  // namespace kickrally::scenario_test
