// The next-match cheat in the whole game, headless: once a win has moved the ladder on, Left
// Control + Q loads the next match, and its start screen and the versus screen show the new
// opponent, not the one just beaten.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/global_manager.hpp"
#include "match/score_controller.hpp"
#include "platform/input.hpp"
#include "platform/scene_manager.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/developer_aids.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

using platform::Key;

// Plays the real scenes without a window, from the startup scene to the versus screen of the
// second match. SetUp counts scene loads, registers and loads the scenes, starts the ladder and
// then adds the developer's aids. The test wins a match, notes the load count, presses the cheat
// and waits for a start screen that belongs to a later load. The opponent's name is then compared
// in three places: the ladder, the score board and the versus screen.
class NextMatchCheat : public test_support::EngineTest {
  protected:
    NextMatchCheat() : EngineTest({.folderPrefix = "kickrally-cheat"}) {}

    void SetUp() override {
        EngineTest::SetUp();
        // Subscribed before the first LoadScene so that the startup scene is counted as well.
        loadedListener_ =
            engine().scenes().SubscribeLoaded([this](const std::string&) { ++scenesLoaded; });
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
        StartLadder(engine(), *assets);
        BuildDeveloperAids(engine(), true);
    }

    void TearDown() override {
        // The listener captures this fixture, so it goes before the engine is torn down.
        engine().scenes().UnsubscribeLoaded(loadedListener_);
        EngineTest::TearDown();
    }

    // Runs until a match scene loaded after `loads` scene loads shows its start screen.
    void WaitForStartScreen(int loads) {
        // A start screen alone is not enough, since the old match's could still be up; the load
        // count must have moved past `loads` too. The wait gives up after 1200 frames rather than
        // hanging.
        for (int i = 0; i < 1200 && !(scenesLoaded > loads && StartScreenUp()); ++i) {
            engine().Frame();
        }
        ASSERT_TRUE(StartScreenUp()) << "no start screen after " << loads << " scene loads";
    }
    static bool StartScreenUp() {
        // The checks run from left to right, so a missing canvas manager or start screen reads as
        // "not up" and the loop can ask at any frame.
        return CanvasManager::instance && CanvasManager::instance->startScreen &&
               CanvasManager::instance->startScreen->activeInHierarchy();
    }

    void PressNextMatchCheat() {
        engine().input().KeyDown(Key::LeftControl);
        engine().input().KeyDown(Key::Q);
        // Both keys are down during this frame, the one in which the cheat can see them together.
        engine().Frame();
        engine().input().KeyUp(Key::Q);
        engine().input().KeyUp(Key::LeftControl);
    }

    std::string ScoreBoardOpponent() {
        auto* board = engine().FindObjectOfType<ScoreController>(true);
        // A missing board or label gives an empty name, which fails the comparison instead of
        // crashing the test.
        return board && board->enemyName ? board->enemyName->text : "";
    }

    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
    int scenesLoaded = 0;

  private:
    int loadedListener_ = 0;
};

TEST_F(NextMatchCheat, AfterAWinTheStartAndVersusScreensShowTheNextOpponent) {
    WaitForStartScreen(0);
    ASSERT_EQ(ScoreBoardOpponent(), "Pip Marlow");

    GlobalManager::onPlayerWin.Raise();
    // The win gets 30 frames to take effect before the cheat is pressed.
    engine().RunFrames(30);
    // Taken before the key press, so that the scene the cheat loads is the one that ends the wait.
    const int loads = scenesLoaded;
    PressNextMatchCheat();
    WaitForStartScreen(loads);

    EXPECT_EQ(LevelManager::currentMatch->characterConfig->name(), "Nina Solano");
    EXPECT_EQ(ScoreBoardOpponent(), "Nina Solano");
    GlobalManager::firstMatch = false;
    CanvasManager::instance->StartGame();
    engine().RunFrames(120);
    // Looked up after the frames have run, so it is the versus screen of the match now being
    // played.
    VersusScreen& versus = *VersusScreen::instance;
    ASSERT_TRUE(versus.versusCanvas->activeInHierarchy());
    EXPECT_EQ(versus.enemyName->text, "Nina Solano");
}

}  // namespace
}  // namespace kickrally
