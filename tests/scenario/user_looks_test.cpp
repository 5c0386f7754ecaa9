// The match scene's own touches on the user's character: it wears the shop's items in use while
// the opponent keeps its look, the aura shows once the next kick is special, and the pick-up
// spots lie on the opponent's half.

#include <gtest/gtest.h>

#include <memory>

#include "characters/enemy_behaviour.hpp"
#include "characters/player_behaviour.hpp"
#include "economy/shop_controller.hpp"
#include "figure/character_figure.hpp"
#include "match_aids/collectables_spawner.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/log.hpp"
#include "platform/scene_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally::scenario_test {
namespace {

class UserLooks : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        assets = LoadGameAssets(DefaultAssetFolder());
        platform::EngineOptions options;
        options.dataFolder = folder.Path();
        engine = std::make_unique<platform::Engine>(options);
        RegisterScenes(*engine, assets);
        engine->scenes().LoadScene(kStartupScene);
        engine->RunFrames(2);
        SingleMatch::Launch(assets->characters.GetCharacter(1));
        engine->RunFrames(3);
        player = engine->FindObjectOfType<PlayerBehaviour>(true);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        engine.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    test_support::TempFolder folder{"kickrally-looks"};
    std::shared_ptr<GameAssets> assets;
    std::unique_ptr<platform::Engine> engine;
    PlayerBehaviour* player = nullptr;
};

TEST_F(UserLooks, TheUserWearsTheShirtInUseAndTheOpponentItsOwnKit) {
    const ShopItemData* shirt = nullptr;
    for (const ShopItemData& item : ShopController::itensInUse()) {
        shirt = item.type == ShopItemTypes::shirt ? &item : shirt;
    }
    ASSERT_NE(shirt, nullptr) << "the shop answers from start-up on";
    auto* userFigure = player->gameObject().GetComponentInChildren<CharacterFigure>(true);
    auto* enemy = engine->FindObjectOfType<EnemyBehaviour>(true);
    auto* enemyFigure = enemy->gameObject().GetComponentInChildren<CharacterFigure>(true);
    EXPECT_EQ(userFigure->look.shirt, shirt->itemSprite);
    EXPECT_NE(enemyFigure->look.shirt, shirt->itemSprite);
}

TEST_F(UserLooks, TheAuraShowsOnceTheNextKickIsSpecial) {
    ASSERT_NE(player->specialAura, nullptr);
    ASSERT_NE(player->victoryParticle, nullptr);
    EXPECT_FALSE(player->specialAura->activeSelf());
    EXPECT_FALSE(player->victoryParticle->activeSelf());
    SpecialController::fillSpecialBar();
    SpecialController::incraseSpecialBar();
    EXPECT_TRUE(player->specialAura->activeSelf());
}

TEST_F(UserLooks, PickUpSpotsLieOnTheOpponentsHalf) {
    auto* spawner = engine->FindObjectOfType<CollectablesSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->positionsToSpawn.empty());
    for (platform::SceneObject* spot : spawner->positionsToSpawn) {
        EXPECT_GT(spot->position().z, 0);
    }
}

}  // namespace
}  // namespace kickrally::scenario_test
