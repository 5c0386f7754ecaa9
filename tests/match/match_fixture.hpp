#pragma once
// A match scene as the game wires it (court, net, referee, ball), on a headless engine with a
// temporary data folder, for the match's tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/engine.hpp"
#include "scenes/match_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::testing {

inline GameData TestGameData() {
    GameData data;
    data.gravity = -20;
    data.maxBallGravity = -32;
    return data;
}

// Owns the prioritised listeners a test subscribes: they leave with it.
class ListenerOwner : public platform::Component {};

// A controller with the given triggers and one still state: a trigger the game sets stays set
// until the test reads and resets it, so a test can tell whether (and how often) it was set.
inline std::shared_ptr<const platform::AnimatorController> StillController(
    const std::vector<std::string>& triggers) {
    nlohmann::json json = {{"defaultState", "Still"},
                           {"states", {{{"name", "Still"}, {"length", 1.0}, {"loop", true}}}}};
    json["parameters"] = nlohmann::json::array();
    for (const std::string& name : triggers) {
        json["parameters"].push_back({{"name", name}, {"type", "trigger"}});
    }
    return platform::AnimatorController::FromJson(json, "still.json");
}

class MatchFixture : public test_support::EngineTest {
  protected:
    MatchFixture() : EngineTest({.folderPrefix = "kickrally-match"}) {}

    void SetUp() override {
        EngineTest::SetUp();
        engine().BeginBuild();
        engine()
            .CreateObject("GlobalManager")
            .AddComponentWith<GlobalManager>([&](GlobalManager& g) { g.gameData = gameData; });
        match_scene::BuildCourt(engine(), gameData);
        match = &match_scene::BuildMatchManager(engine(), nullptr);
        ball = &match_scene::BuildBall(engine());
        engine().EndBuild();
        engine().Frame();
    }

    GameData gameData = TestGameData();
    MatchManager* match = nullptr;
    BallBehaviour* ball = nullptr;
};

}  // namespace kickrally::testing
