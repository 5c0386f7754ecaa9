// The game's process-wide records are forgotten when a game ends: none of them may outlive the
// designer data it points into, or carry one game's state into the next.

#include "foundation/game_memory.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "analytics/analytic_variables.hpp"
#include "characters/enemy_behaviour.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "match/score_controller.hpp"
#include "match_aids/special_controller.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/engine.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {
namespace {

// Checks that static game state returns to its defaults when an engine that GameMemory was
// registered with is destroyed. Each test holds its engine in an optional, so reset() ends the
// game at a chosen point and the statics can be read afterwards. This helper moves the records
// away from their defaults first, because a record already at its default would pass without being
// cleared. The last test shows that the clearing depends on Register, and that Forget does the
// same work when called directly.
void LeaveEveryRecordSet(CharacterConfig& opponent, MatchConfig& match) {
    LevelManager::currentMatch = &match;
    LevelManager::previousMatch = &match;
    EnemyBehaviour::currentEnemyConfig = &opponent;
    ScoreController::currentEnemy = &opponent;
    LevelManager::currentEnemy = &opponent;
    MatchManager::currentPlayerConfig = &opponent;
    MatchManager::currentMatchState = MatchState::Play;
    MatchManager::currentAttackGravityModifier = 1.8f;
    MatchManager::courtBounds = Rect2(-1, -2, 2, 4);
    SpecialController::specialEnable = true;
    SpecialController::willEnableSpecialInNextHit = [] { return true; };
    CanvasManager::transitionListener = [] {};
    GlobalManager::firstMatch = false;
    GlobalManager::retrying = true;
    LevelManager::tournamentsWon = 3;
    TutorialManager::didFirstSwipe = true;
    TutorialManager::didFirstReturn = true;
    AnalyticVariables::SetScore(3, 1);
    AnalyticVariables::enemyKickCount = 12;
}

TEST(GameMemory, AGameThatEndsLeavesNoRecordBehind) {
    // Both configs are declared before the engine and so outlive it; the static pointers set to
    // them stay valid throughout the engine's teardown.
    CharacterConfig opponent;
    MatchConfig match;
    std::optional<platform::Engine> engine(std::in_place);
    // Has to come before the reset: this call ties the forgetting to the end of this engine.
    GameMemory::Register(*engine);
    LeaveEveryRecordSet(opponent, match);

    engine.reset();

    EXPECT_EQ(EnemyBehaviour::currentEnemyConfig, nullptr);
    EXPECT_EQ(ScoreController::currentEnemy, nullptr);
    EXPECT_EQ(LevelManager::currentEnemy, nullptr);
    EXPECT_EQ(MatchManager::currentPlayerConfig, nullptr);
    // Forgetting restores starting values rather than zeroing everything: the state goes back to
    // Starting, the gravity modifier to 1, firstMatch to true and lastScore to "none".
    EXPECT_EQ(MatchManager::currentMatchState, MatchState::Starting);
    EXPECT_EQ(MatchManager::currentAttackGravityModifier, 1);
    EXPECT_EQ(MatchManager::courtBounds.width, 0);
    EXPECT_FALSE(SpecialController::specialEnable);
    // Tests whether a callable is still held, not what it would return; the one set earlier would
    // answer true.
    EXPECT_FALSE(SpecialController::willEnableSpecialInNextHit);
    EXPECT_FALSE(CanvasManager::transitionListener);
    EXPECT_TRUE(GlobalManager::firstMatch);
    EXPECT_FALSE(GlobalManager::retrying);
    EXPECT_EQ(LevelManager::tournamentsWon, 0);
    EXPECT_FALSE(TutorialManager::didFirstSwipe);
    EXPECT_FALSE(TutorialManager::didFirstReturn);
    EXPECT_EQ(AnalyticVariables::lastScore, "none");
    EXPECT_EQ(LevelManager::currentMatch, nullptr);
    EXPECT_EQ(LevelManager::previousMatch, nullptr);
    EXPECT_EQ(AnalyticVariables::enemyKickCount, 0);
}

// A listener a game left subscribed would be called by the next game with its owner gone.
TEST(GameMemory, AGameThatEndsLeavesNoListenerBehind) {
    std::optional<platform::Engine> engine(std::in_place);
    GameMemory::Register(*engine);
    // The listeners capture nothing, so they stay valid whatever is destroyed; what counts is
    // whether the static lists still hold them after the reset.
    GlobalManager::onPlayerWin += Delegate<void()>::FromFunction([] {});
    GlobalManager::onPlayerHitBall.Insert(
        Delegate<void(Vec2, float)>::FromFunction([](Vec2, float) {}), nullptr, 0);
    InputManager::onSwipe += Delegate<void(Vec2, float)>::FromFunction([](Vec2, float) {});

    engine.reset();

    EXPECT_FALSE(GlobalManager::onPlayerWin.HasSubscribers());
    EXPECT_TRUE(GlobalManager::onPlayerHitBall.listeners.empty());
    EXPECT_FALSE(InputManager::onSwipe.HasSubscribers());
}

// An engine that is not asked to keep the game's memory leaves the records alone.
TEST(GameMemory, AnEngineThatDoesNotRegisterForgetsNothing) {
    std::optional<platform::Engine> engine(std::in_place);
    GlobalManager::retrying = true;
    engine.reset();
    // The flag is static and survives the engine, since nothing linked this engine's end to
    // Forget.
    EXPECT_TRUE(GlobalManager::retrying);
    // Besides proving the direct call, this puts the flag back so that it does not leak into later
    // tests in the same process.
    GameMemory::Forget();
    EXPECT_FALSE(GlobalManager::retrying);
}

}  // namespace
}  // namespace kickrally
