// The match scene's own touches on the user's character: it wears the shop's items in use while
// the opponent keeps its look, the aura shows once the next kick is special, and the pick-up
// spots lie on the opponent's half; the score board's portrait shows a figure dressed the same,
// filmed by a camera of its own.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/enemy_behaviour.hpp"
#include "characters/player_behaviour.hpp"
#include "economy/character_customizer.hpp"
#include "economy/shop_controller.hpp"
#include "figure/character_figure.hpp"
#include "match_aids/collectables_spawner.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/scene_manager.hpp"
#include "platform/widgets.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/match_scene.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::scenario_test {
namespace {

// Starts a real match from the start-up scene and inspects the objects that the match scene has
// built. Every test begins at the same point, three frames after the launch, with the user's
// character already found. From there the tests reach figures, cameras and spots through the
// engine's lookups. Where a test changes something, it goes through the static members of the shop
// or the special controller and reads the result at once, without running another frame.
class UserLooks : public test_support::EngineTest {
  protected:
    UserLooks() : EngineTest({.folderPrefix = "kickrally-looks"}) {}

    void SetUp() override {
        EngineTest::SetUp();
        assets = LoadGameAssets(DefaultAssetFolder());
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
        engine().RunFrames(2);
        SingleMatch::Launch(assets->characters.GetCharacter(1));
        engine().RunFrames(3);
        player = engine().FindObjectOfType<PlayerBehaviour>(true);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the player without checking it again.
        ASSERT_NE(player, nullptr);
    }

    std::shared_ptr<GameAssets> assets;
    PlayerBehaviour* player = nullptr;
};

TEST_F(UserLooks, TheUserWearsTheShirtInUseAndTheOpponentItsOwnKit) {
    // The list is kept in a local because the shirt pointer below points into it.
    const std::vector<ShopItemData> inUse = ShopController::itensInUse();
    const ShopItemData* shirt = nullptr;
    for (const ShopItemData& item : inUse) {
        shirt = item.type == ShopItemTypes::shirt ? &item : shirt;
    }
    ASSERT_NE(shirt, nullptr) << "the shop answers from start-up on";
    auto* userFigure = player->gameObject().GetComponentInChildren<CharacterFigure>(true);
    auto* enemy = engine().FindObjectOfType<EnemyBehaviour>(true);
    auto* enemyFigure = enemy->gameObject().GetComponentInChildren<CharacterFigure>(true);
    EXPECT_EQ(userFigure->look.shirt, shirt->itemSprite);
    // Without this check, dressing both figures in the user's shirt would go unnoticed.
    EXPECT_NE(enemyFigure->look.shirt, shirt->itemSprite);
}

TEST_F(UserLooks, ThePortraitWearsTheItemsInUseAndFollowsANewShirt) {
    platform::SceneObject* stage = engine().Find(match_scene::kPortraitStage);
    ASSERT_NE(stage, nullptr);
    auto* figure = stage->GetComponentInChildren<CharacterFigure>(true);
    ASSERT_NE(figure, nullptr);
    // A copy that can be edited: the test swaps the shirt in it and then announces the whole list
    // as the new outfit.
    std::vector<ShopItemData> items = ShopController::itensInUse();
    // This points into the list itself, so once the loop below overwrites the shirt, it refers to
    // the new one. It is therefore read only before that.
    const ShopItemData* worn = FirstOfType(items, ShopItemTypes::shirt);
    ASSERT_NE(worn, nullptr);
    const ShopItemData* other = nullptr;
    for (const ShopItemData& item : assets->shopItems) {
        // The sprite decides what counts as another shirt, since the sprite is what the figures
        // are compared by. A shirt with the same sprite would let the final checks pass with
        // nothing changed.
        if (item.type == ShopItemTypes::shirt && item.itemSprite != worn->itemSprite) {
            // Keeps the first match and ignores later ones.
            other = other ? other : &item;
        }
    }
    ASSERT_NE(other, nullptr) << "the catalogue has a second shirt";
    bool replaced = false;
    for (ShopItemData& item : items) {
        if (item.type == ShopItemTypes::shirt) {
            // Has to come before the assignment, while the entry still holds the shirt worn from
            // the start.
            EXPECT_EQ(figure->look.shirt, item.itemSprite) << "dressed from start";
            item = *other;
            replaced = true;
        }
    }
    ASSERT_TRUE(replaced);
    // No frame runs between the raise and the checks, so both the portrait's figure and the one on
    // court must change their look during the raise itself.
    ShopController::onCustomizationChange.Raise(items);
    EXPECT_EQ(figure->look.shirt, other->itemSprite);
    auto* userFigure = player->gameObject().GetComponentInChildren<CharacterFigure>(true);
    EXPECT_EQ(userFigure->look.shirt, other->itemSprite);
}

// Only the portrait camera draws the portrait's figure, the board shows that camera's picture,
// and the match's cameras leave the figure out.
TEST_F(UserLooks, ThePortraitFigureIsFilmedOnlyByItsOwnCamera) {
    platform::SceneObject* stage = engine().Find(match_scene::kPortraitStage);
    ASSERT_NE(stage, nullptr);
    auto* figure = stage->GetComponentInChildren<CharacterFigure>(true);
    auto* eye = stage->GetComponentInChildren<platform::Camera>(true);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(figure->gameObject().layer, match_scene::kPortraitLayer);
    // Equality is stricter than asking whether the layer is included: a mask with one more layer
    // in it would fail too.
    EXPECT_EQ(eye->cullingMask, platform::Camera::LayerBit(match_scene::kPortraitLayer));
    // If both textures were null, the comparison below would pass with no picture on the board.
    ASSERT_NE(eye->targetTexture, nullptr);
    platform::SceneObject* portrait = engine().Find("PlayerPortrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetComponent<platform::RawImage>()->texture, eye->targetTexture);
    for (const char* name : {"Main Camera", "Intro Camera"}) {
        platform::SceneObject* camera = engine().Find(name);
        ASSERT_NE(camera, nullptr) << name;
        EXPECT_FALSE(camera->GetComponent<platform::Camera>()->Draws(match_scene::kPortraitLayer))
            << name;
    }
}

TEST_F(UserLooks, TheAuraShowsOnceTheNextKickIsSpecial) {
    ASSERT_NE(player->specialAura, nullptr);
    ASSERT_NE(player->victoryParticle, nullptr);
    // The aura must start hidden, or finding it active at the end would prove nothing.
    EXPECT_FALSE(player->specialAura->activeSelf());
    EXPECT_FALSE(player->victoryParticle->activeSelf());
    // The bar is filled first and then increased once more. The aura is read straight afterwards,
    // so it has to be switched on within these calls and not by a later frame.
    SpecialController::fillSpecialBar();
    SpecialController::incraseSpecialBar();
    EXPECT_TRUE(player->specialAura->activeSelf());
}

TEST_F(UserLooks, PickUpSpotsLieOnTheOpponentsHalf) {
    auto* spawner = engine().FindObjectOfType<CollectablesSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    // With no spots the loop would check nothing and the test would pass.
    ASSERT_FALSE(spawner->positionsToSpawn.empty());
    for (platform::SceneObject* spot : spawner->positionsToSpawn) {
        // The opponent's half is where z is positive; a spot exactly on z = 0 fails as well.
        EXPECT_GT(spot->position().z, 0);
    }
}

}  // namespace
}  // namespace kickrally::scenario_test
