#pragma once
// The characters on a headless engine with the referee, the game data and the swipe input as the
// match scene wires them, and a ball the test flies by hand: its questions (time to a height,
// time in the air, where it is) are answered from a flight the test describes, so each case can
// put the ball exactly where the rule under test cares. The characters' animators play a still
// copy of the designer's character controller (same parameters, no transitions), so a trigger
// the game sets stays set until the test reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character_behaviour.hpp"
#include "characters/character_mover.hpp"
#include "characters/enemy_behaviour.hpp"
#include "characters/player_behaviour.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/data_file.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "scenes/game_assets.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::characters_test {

using platform::Animator;
using platform::SceneObject;

// Owns the prioritised listeners a test subscribes: they leave with it.
class ListenerOwner : public platform::Component {};

inline std::shared_ptr<const platform::AnimatorController> StillCharacterController() {
    nlohmann::json designer =
        platform::ReadJsonFile(DefaultAssetFolder() / "animations" / "character.json");
    nlohmann::json still = {{"parameters", designer["parameters"]},
                            {"defaultState", "Still"},
                            {"states", {{{"name", "Still"}, {"length", 1.0}, {"loop", true}}}}};
    return platform::AnimatorController::FromJson(still, "still_character.json");
}

inline StrikesConfig Strike(Attacks attack, float height, float lead, float velocity = 1) {
    StrikesConfig s;
    s.attack = attack;
    s.minBallHeight = height;
    s.timeBallFallInAttack = lead;
    s.ballVelocity = velocity;
    s.ballPositionInAttack = {0, height, 0.4f};
    s.ballPositionInControl = {0, height, 0.4f};
    s.ballHeightToStrike = height;
    return s;
}

class CharacterTest : public test_support::EngineTest {
  protected:
    CharacterTest() : EngineTest({.folderPrefix = "kickrally-characters"}) {}

    void SetUp() override {
        platform::Random::Seed(20240611);
        EngineTest::SetUp();
        controller_ = StillCharacterController();

        userConfig.names = {"You", "Tester"};
        userConfig.controlBall = false;
        engine().BeginBuild();
        engine().CreateObject("GlobalManager").AddComponent<GlobalManager>();
        engine().CreateObject("MatchManager").AddComponentWith<MatchManager>([&](MatchManager& m) {
            m.playerConfig = &userConfig;
        });
        input = &engine().CreateObject("InputManager").AddComponent<InputManager>();
        owner = &engine().CreateObject("Owner").AddComponent<ListenerOwner>();
        engine().EndBuild();
        BuildBall();
        SubscribeFlight();
        InputManager::setEnable += inputSwitched_;
        engine().Frame();
    }

    void TearDown() override {
        InputManager::setEnable -= inputSwitched_;
        BallBehaviour::timeRemaningToHeight -= timeToHeight_;
        BallBehaviour::timeRemaningInAir -= timeInAir_;
        BallBehaviour::getBallPosition -= ballPosition_;
        EngineTest::TearDown();
    }

    // The user's character as the scene tunes it: no ball control, the given strike table.
    PlayerBehaviour& BuildPlayer(std::vector<StrikesConfig> strikes) {
        SceneObject& root = CharacterObject("Player", {0, 0, -5});
        return root.AddComponentWith<PlayerBehaviour>([&](PlayerBehaviour& p) {
            Wire(p, root, Character::Player);
            p.controlBall = false;
            p.strikesConfig = std::move(strikes);
            p.startPosition = {0, 0, -5};
        });
    }

    // The opponent with its flags and speeds from `config`, shown, as a configuration leaves it.
    EnemyBehaviour& BuildEnemy(CharacterConfig& config, std::vector<StrikesConfig> strikes) {
        SceneObject& root = CharacterObject("Enemy", {0, 0, 5});
        root.SetEulerAngles({0, 180, 0});
        auto& enemy = root.AddComponentWith<EnemyBehaviour>([&](EnemyBehaviour& e) {
            Wire(e, root, Character::Oponnent);
            e.startRotation = {0, 180, 0};
        });
        enemy.characterConfig = &config;
        enemy.characterMover->SetCharacterConfig(&config);
        enemy.calculateStrikeBefore = config.calculateStrikeBefore;
        enemy.moveToCenterOfCourt = config.moveToCenterOfCourt;
        enemy.enableTackle = config.enableTackle;
        enemy.controlBall = config.controlBall;
        enemy.strikesConfig = std::move(strikes);
        SceneObject& fake = engine().CreateObject("FakeBall", &root);
        fake.SetLocalPosition({0, 1.3f, 0.35f});
        enemy.fakeBall = &fake;
        enemy.OnEnableObject();
        // Past its delayed animation refresh, which restarts the object and its routines.
        RunFor(0.2);
        return enemy;
    }

    // The ball comes down steadily: it reaches the ground `secondsToGround` of game time from
    // now, and height h that much sooner at `fallSpeed` units per second.
    void BallFalls(float secondsToGround, float fallSpeed = 5) {
        const float landsAt = platform::Time::time() + secondsToGround;
        flight = [landsAt, fallSpeed](float h) {
            return landsAt - platform::Time::time() - h / fallSpeed;
        };
    }
    // Fixed times to given heights, for the strike chooser.
    void BallTimes(std::map<float, float> times) {
        flight = [times](float h) {
            auto it = times.find(h);
            return it == times.end() ? 10.0f : it->second;
        };
    }

    // The opponent's shot as the ball announces it, landing inside at `landing`.
    void OpponentShotLandsAt(Vec3 landing, float timeToLand) {
        GlobalManager::onEnemyHitBall.Raise({0.5f, 0.25f}, 1);
        GlobalManager::onBallCalculatedPosition.Raise(ball, landing, {0, 0, -8}, timeToLand, true,
                                                      false);
    }
    // The user's shot as the ball announces it.
    void UserShotLandsAt(Vec3 landing, float timeToLand, bool inside = true) {
        GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.85f}, 1);
        GlobalManager::onBallCalculatedPosition.Raise(ball, landing, {0, 0, 8}, timeToLand, inside,
                                                      false);
    }

    // Whether the trigger was set since the last look; looking resets it.
    static bool Took(Animator& animator, const char* trigger) {
        bool set = animator.IsTriggerSet(trigger);
        animator.ResetTrigger(trigger);
        return set;
    }
    void RunFor(double seconds) { engine().RunFor(seconds); }

    CharacterConfig userConfig;
    InputManager* input = nullptr;
    ListenerOwner* owner = nullptr;
    BallBehaviour* ball = nullptr;
    std::function<float(float)> flight = [](float) { return 10.0f; };
    std::vector<bool> inputSwitches;

    // A character's object with its animator and mover, as the scene builds it.
    SceneObject& CharacterObject(const char* name, Vec3 at) {
        SceneObject& root = engine().CreateObject(name);
        root.SetPosition(at);
        root.AddComponentWith<Animator>([&](Animator& a) { a.SetController(controller_); });
        root.AddComponentWith<CharacterMover>(
            [&](CharacterMover& m) { m.animator = root.GetComponent<Animator>(); });
        return root;
    }

  private:
    static void Wire(CharacterBehaviour& c, SceneObject& root, Character side) {
        c.character = side;
        c.playerAnimator = root.GetComponent<Animator>();
        c.characterMover = root.GetComponent<CharacterMover>();
        c.servePosition = root.position();
        c.waitOpponentServePosition = root.position();
    }

    // A ball that never wakes (its holder stays inactive): it answers nothing by itself and
    // moves only when a character carries it.
    void BuildBall() {
        SceneObject& asleep = engine().CreateObject("Asleep");
        asleep.SetActive(false);
        SceneObject& object = engine().CreateObject("Ball", &asleep);
        object.SetPosition({0, 2, 3});
        ball = &object.AddComponent<BallBehaviour>();
        BallBehaviour::instance = ball;
    }

    void SubscribeFlight() {
        BallBehaviour::timeRemaningToHeight += timeToHeight_;
        BallBehaviour::timeRemaningInAir += timeInAir_;
        BallBehaviour::getBallPosition += ballPosition_;
    }

    std::shared_ptr<const platform::AnimatorController> controller_;
    Delegate<float(float)> timeToHeight_ =
        Delegate<float(float)>::FromFunction([this](float h) { return flight(h); });
    Delegate<float()> timeInAir_ = Delegate<float()>::FromFunction([this] { return flight(0); });
    Delegate<Vec3()> ballPosition_ =
        Delegate<Vec3()>::FromFunction([this] { return ball->gameObject().position(); });
    Delegate<void(bool)> inputSwitched_ =
        Delegate<void(bool)>::FromFunction([this](bool on) { inputSwitches.push_back(on); });
};

}  // namespace kickrally::characters_test
