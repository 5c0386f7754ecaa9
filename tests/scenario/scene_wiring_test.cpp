// The match scene wires its parts to its own objects, even while objects of other scenes that
// outlive their scene (the splash's logo, a kept menu) carry the same names; and the figures of
// screens that are not up (the shop's preview, the versus screen's opponent) stand still.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/player_behaviour.hpp"
#include "economy/shop_controller.hpp"
#include "figure/character_figure.hpp"
#include "match/ball_behaviour.hpp"
#include "match_aids/camera_controller.hpp"
#include "platform/scene_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::scenario_test {
namespace {

// The whole game headless from its first scene, as a player starts it.
class SceneWiring : public test_support::EngineTest {
  protected:
    SceneWiring() : EngineTest({.folderPrefix = "kickrally-wiring"}) {}

    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
    }

    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
};

TEST_F(SceneWiring, TheCameraFollowsTheMatchsOwnBallAndUserNotNamesakesOfOtherScenes) {
    for (const char* name : {"Ball", "Player"}) {
        engine().DontDestroyOnLoad(engine().CreateObject(name));
    }
    SingleMatch::Launch(assets->characters.GetCharacter(1));
    engine().RunFrames(3);

    auto* camera = engine().FindObjectOfType<CameraController>(true);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(BallBehaviour::instance, nullptr);
    EXPECT_EQ(camera->ball, &BallBehaviour::instance->gameObject());
    auto* player = engine().FindObjectOfType<PlayerBehaviour>(true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(camera->player, &player->gameObject());
}

// The top objects of the figures being posed, sorted.
std::vector<std::string> PosedFigures(const platform::Engine& engine) {
    std::vector<std::string> roots;
    for (const CharacterFigure* figure : engine.FindObjectsOfType<CharacterFigure>()) {
        const platform::SceneObject* top = &figure->gameObject();
        while (top->parent()) {
            top = top->parent();
        }
        roots.push_back(top->name);
    }
    std::sort(roots.begin(), roots.end());
    return roots;
}

TEST_F(SceneWiring, OnlyTheFiguresOfScreensThatAreUpArePosed) {
    SingleMatch::Launch(assets->characters.GetCharacter(1));
    engine().RunFrames(3);
    const std::vector<std::string> match{"Enemy", "Player", "PortraitStage"};
    EXPECT_EQ(PosedFigures(engine()), match);

    auto* shop = engine().FindObjectOfType<ShopController>(true);
    ASSERT_NE(shop, nullptr);
    shop->gameObject().SetActive(true);
    engine().RunFrames(3);
    const std::vector<std::string> shopping{"Enemy", "Player", "PortraitStage", "ShopPreview"};
    EXPECT_EQ(PosedFigures(engine()), shopping);
    shop->gameObject().SetActive(false);
    engine().RunFrames(3);
    EXPECT_EQ(PosedFigures(engine()), match);
}

}  // namespace
}  // namespace kickrally::scenario_test
