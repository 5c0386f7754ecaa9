#pragma once
// The bonus stage as the game wires it (ground, barrels, rules, ball, chances label and final
// screen), on a headless engine with a data folder of its own, for the stage's tests. The
// kicker is left out: a test kicks by raising the kick event the kicker's foot raises.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bonus/pong_ball.hpp"
#include "bonus/pong_controller.hpp"
#include "bonus/pong_final_screen.hpp"
#include "bonus/pong_ui.hpp"
#include "economy/coins_manager.hpp"
#include "foundation/extension_methods.hpp"
#include "match/global_manager.hpp"
#include "scenes/bonus_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::bonus_test {

class BonusTest : public test_support::EngineTest {
  protected:
    BonusTest() : EngineTest({.folderPrefix = "kickrally-bonus"}) {}

    static void SetUpTestSuite() { assets_ = LoadGameAssets(DefaultAssetFolder()); }
    static void TearDownTestSuite() { assets_.reset(); }

    void SetUp() override {
        EngineTest::SetUp();
        ExtensionMethods::SeedShuffle(7);
    }

    // Builds the stage of `stage`; with `withBall` false the test ends the shots itself.
    void Build(bool withBall = true) {
        assets_->bonus = stage;
        engine().BeginBuild();
        engine()
            .CreateObject("GlobalManager")
            .AddComponentWith<GlobalManager>([](GlobalManager& g) { g.gameData = GameData{}; });
        bonus_scene::BuildPresentation(engine(), *assets_);
        bonus_scene::BuildGround(engine());
        rules = &bonus_scene::BuildRules(engine(), *assets_);
        if (withBall) {
            ball = &bonus_scene::BuildBall(engine());
        }
        engine().EndBuild();
        finalScreen = engine().FindObjectOfType<PongFinalScreen>(true);
        ui = engine().FindObjectOfType<PongUI>();
        Listen();
        engine().Frame();
    }

    // What the kicker's foot does when it meets the ball.
    void Kick(Vec2 aim) { GlobalManager::onPlayerHitBall.Trigger(aim, 0.2f); }

    std::vector<platform::SceneObject*> Barrels() const { return PongController::barrelsPositions; }
    PongBarrel& BarrelAt(std::size_t i) const {
        return *PongController::barrelsPositions.at(i)->GetComponent<PongBarrel>();
    }
    // The kick's aim at a point of the ground, from the kicking spot.
    static Vec2 AimAt(Vec3 point) {
        Rect2 court = PongController::GetCourt(GameData{});
        return {(point.x - bonus_scene::kKickingSpot.x - court.xMin) / court.width,
                (point.z - court.yMin) / court.height};
    }

    BonusConfig stage = OneBarrel({0, 4});
    static BonusConfig OneBarrel(Vec2 at) {
        BonusConfig config;
        config.chances = 3;
        config.coins = {{PongBarrelTypes::red, 25}, {PongBarrelTypes::golden, 75}};
        config.barrels = {{PongBarrelTypes::red, at}};
        return config;
    }

    PongController* rules = nullptr;
    PongBall* ball = nullptr;
    PongFinalScreen* finalScreen = nullptr;
    PongUI* ui = nullptr;
    int misses = 0, cups = 0, wins = 0, nextMatches = 0;
    Vec3 missedAt;
    std::vector<int> chancesShown;
    struct End {
        PongController::Tally tally;
        int missed, coins;
        bool isWin;
    };
    std::vector<End> ends;

  private:
    void Listen() {
        PongBall::onBallHitGround += Delegate<void()>::FromFunction([this] {
            ++misses;
            if (ball) {
                missedAt = ball->gameObject().position();
            }
        });
        PongBall::onBallInsideCup +=
            Delegate<void(PongBarrel*)>::FromFunction([this](PongBarrel*) { ++cups; });
        PongController::onChancesChange +=
            Delegate<void(int)>::FromFunction([this](int n) { chancesShown.push_back(n); });
        PongController::onGameEnd +=
            Delegate<void(PongController::Tally, int, int, bool)>::FromFunction(
                [this](PongController::Tally t, int m, int c, bool w) {
                    ends.push_back({t, m, c, w});
                });
        GlobalManager::onPlayerWin += Delegate<void()>::FromFunction([this] { ++wins; });
        GlobalManager::startNextMatch += Delegate<void()>::FromFunction([this] { ++nextMatches; });
    }

    static inline std::shared_ptr<GameAssets> assets_;
};

}  // namespace kickrally::bonus_test
