// The bonus stage as the game loads it: the scene by its name after the start-up scene, played
// by the scripted user to its final screen, which pays the coins onto the stored balance once
// and lets the ladder move on.

#include <gtest/gtest.h>

#include "autoplay/scripted_user.hpp"
#include "bonus/pong_controller.hpp"
#include "bonus/pong_launcher.hpp"
#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "scenes/bonus_scene.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

class BonusStageScene : public test_support::EngineTest {};

TEST_F(BonusStageScene, IsLoadedByNameAndPaysOntoTheStoredBalanceOnce) {
    engine().settings().SetInt("coins", 500);
    RegisterScenes(engine(), LoadGameAssets(DefaultAssetFolder()));
    engine().scenes().LoadScene(kStartupScene);
    int wins = 0, nextMatches = 0, won = -1;
    GlobalManager::onPlayerWin += Delegate<void()>::FromFunction([&] { ++wins; });
    GlobalManager::startNextMatch += Delegate<void()>::FromFunction([&] { ++nextMatches; });
    PongController::onGameEnd +=
        Delegate<void(PongController::Tally, int, int, bool)>::FromFunction(
            [&](PongController::Tally, int, int coins, bool) { won = coins; });

    PongLauncher::Launch();
    EXPECT_EQ(engine().scenes().activeSceneName(), "PongMinigame");
    engine().CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
    for (int frame = 0; frame < 60 * 60 && nextMatches == 0; ++frame) {
        engine().Frame();
    }
    ASSERT_EQ(nextMatches, 1) << "the stage did not end with its coins collected";
    engine().RunFor(2);

    EXPECT_EQ(wins, 1);
    EXPECT_GT(won, 0) << "the scripted user hits barrels";
    EXPECT_EQ(engine().settings().GetInt("coins"), 500 + won);
    EXPECT_EQ(CoinsManager::currentCoins(), 500 + won);
    EXPECT_EQ(nextMatches, 1);
}

}  // namespace
}  // namespace kickrally
