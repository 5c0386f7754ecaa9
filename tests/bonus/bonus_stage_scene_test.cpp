// The bonus stage as the game loads it: the scene by its name after the start-up scene, its intro
// panel, played by the scripted user to its final screen, which pays the coins onto the stored
// balance once and lets the ladder move on, or, played on its own, goes on to another stage.

#include <gtest/gtest.h>

#include "autoplay/scripted_user.hpp"
#include "bonus/pong_controller.hpp"
#include "bonus/pong_launcher.hpp"
#include "bonus/pong_player.hpp"
#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/input.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/bonus_scene.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

class BonusStageScene : public test_support::EngineTest {
  protected:
    // Each test calls this itself instead of SetUp doing it, so that a test can store settings
    // first. The scenes must be registered before one can be loaded by name.
    void StartGame() {
        RegisterScenes(engine(), LoadGameAssets(DefaultAssetFolder()));
        engine().scenes().LoadScene(kStartupScene);
    }
    // Looked up through VersusScreen::instance on each call, so a test that goes on to another
    // stage asks the screen that is current then.
    platform::Button& IntroPlay() { return *VersusScreen::instance->playButtonBonusStage; }
};

TEST_F(BonusStageScene, IsLoadedByNameAndPaysOntoTheStoredBalanceOnce) {
    // Stored before the game starts, so that 500 is already the balance when the scenes load.
    engine().settings().SetInt("coins", 500);
    StartGame();
    // won starts at -1, so both a game end that is never raised and one that pays nothing fail the
    // check for more than 0.
    int wins = 0, nextMatches = 0, won = -1;
    GlobalManager::onPlayerWin += Delegate<void()>::FromFunction([&] { ++wins; });
    GlobalManager::startNextMatch += Delegate<void()>::FromFunction([&] { ++nextMatches; });
    PongController::onGameEnd +=
        Delegate<void(PongController::Tally, int, int, bool)>::FromFunction(
            [&](PongController::Tally, int, int coins, bool) { won = coins; });

    PongLauncher::Launch();
    EXPECT_EQ(engine().scenes().activeSceneName(), "PongMinigame");
    engine().CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    // The cap of 3600 frames turns a stage that never ends into a failed assertion instead of a
    // hang.
    for (int frame = 0; frame < 60 * 60 && nextMatches == 0; ++frame) {
        engine().Frame();
    }
    ASSERT_EQ(nextMatches, 1) << "the stage did not end with its coins collected";
    // Two more seconds after the end, so that a second payment or a second move of the ladder
    // would show in the counts below.
    engine().RunFor(2);

    EXPECT_EQ(wins, 1);
    EXPECT_GT(won, 0) << "the scripted user hits barrels";
    // The stored value and the manager's own must agree: with 75 won, both read 575.
    EXPECT_EQ(engine().settings().GetInt("coins"), 500 + won);
    EXPECT_EQ(CoinsManager::currentCoins(), 500 + won);
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(BonusStageScene, WaitsOnItsIntroPanelUntilItsPlayButton) {
    StartGame();
    PongLauncher::Launch();
    engine().RunFor(3);
    EXPECT_TRUE(VersusScreen::instance->bonusData->activeInHierarchy());
    ASSERT_TRUE(IntroPlay().gameObject().activeInHierarchy());
    auto* kicker = engine().FindObjectOfType<PongPlayer>();
    ASSERT_NE(kicker, nullptr);
    EXPECT_FALSE(kicker->canAttack) << "no kick before play";

    ASSERT_TRUE(IntroPlay().Click());
    // Clicked again at once, with no frame in between, so the refusal cannot come from the panel
    // having closed meanwhile.
    EXPECT_FALSE(IntroPlay().Click()) << "the stage starts once";
    engine().RunFor(1.5);
    EXPECT_FALSE(VersusScreen::instance->bonusData->activeInHierarchy());
    EXPECT_TRUE(kicker->canAttack);
}

TEST_F(BonusStageScene, PlayedOnItsOwnItGoesOnToAnotherStageAfterCollect) {
    StartGame();
    int stages = 0;
    // Subscribed before the launch, so the first stage counts as 1 and the one after collect as 2;
    // loads of other scenes add 0.
    int listener = engine().scenes().SubscribeLoaded(
        [&](const std::string& name) { stages += name == kBonusScene ? 1 : 0; });
    PongLauncher::LaunchOnRepeat();
    engine().CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    for (int frame = 0; frame < 60 * 60 && stages < 2; ++frame) {
        engine().Frame();
    }
    // The listener writes to a local variable, so it has to go before the test returns.
    engine().scenes().UnsubscribeLoaded(listener);
    EXPECT_EQ(stages, 2);
    engine().RunFor(1);
    EXPECT_TRUE(IntroPlay().gameObject().activeInHierarchy()) << "the next stage's intro is up";
}

TEST_F(BonusStageScene, EscapePausesTheStageAndEscapeAgainResumesIt) {
    StartGame();
    PongLauncher::Launch();
    engine().RunFor(1);
    // The key goes up and a frame passes before the second round, so the second Escape is a new
    // press and not a held key.
    for (bool paused : {true, false}) {
        engine().input().KeyDown(platform::Key::Escape);
        engine().RunFrames(1);
        engine().input().KeyUp(platform::Key::Escape);
        engine().RunFrames(1);
        EXPECT_EQ(engine().clock().paused(), paused);
    }
}

}  // namespace
}  // namespace kickrally
