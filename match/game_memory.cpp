/*
 * Puts static records of the match, ladder, canvas, tutorial and analytics classes back to their
 * starting values, and hooks that reset to the engine's game end. Forget works in three steps:
 * pointers to configs, then instance pointers and listeners, then plain match state.
 */
#include "match/game_memory.hpp"

#include "analytics/analytic_variables.hpp"
#include "characters/enemy_behaviour.hpp"
#include "economy/coins_manager.hpp"
#include "frontend/back_key.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "match/score_controller.hpp"
#include "match_aids/feedback_manager.hpp"
#include "match_aids/intro_camera_player.hpp"
#include "match_aids/special_controller.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/engine.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

namespace {
// These pointers own nothing, so they are set to null without deleting what they point to.
void ForgetDesignerData() {
    EnemyBehaviour::currentEnemyConfig = nullptr;
    ScoreController::currentEnemy = nullptr;
    LevelManager::currentEnemy = nullptr;
    LevelManager::currentTournament = nullptr;
    LevelManager::currentMatch = nullptr;
    LevelManager::previousMatch = nullptr;
    LevelManager::freeMatch = nullptr;
    MatchManager::currentPlayerConfig = nullptr;
}

// The components themselves are not destroyed here; the pointers to them are dropped so that the
// next game does not find an old one.
void ForgetInstances() {
    GlobalManager::instance = nullptr;
    LevelManager::instance = nullptr;
    CoinsManager::instance = nullptr;
    AnalyticVariables::instance = nullptr;
    BallBehaviour::instance = nullptr;
    CanvasManager::instance = nullptr;
    FeedbackManager::instance = nullptr;
    IntroCameraPlayer::instance = nullptr;
    CanvasManager::transitionListener = nullptr;
    SpecialController::willEnableSpecialInNextHit = nullptr;
}

void ForgetMatch() {
    MatchManager::courtBounds = {};
    MatchManager::currentMatchState = MatchState::Starting;
    // Not every starting value is zero or empty: this one is 1, firstMatch is true and lastScore
    // is "none".
    MatchManager::currentAttackGravityModifier = 1;
    SpecialController::specialEnable = false;
    // GlobalManager states the same starting values in its declarations and in its forgets_ block,
    // so change them together.
    GlobalManager::firstMatch = true;
    GlobalManager::retrying = false;
    CanvasManager::goStraightOn = false;
    BackKey::Forget();
    LevelManager::tournamentsWon = 0;
    TutorialManager::didFirstSwipe = false;
    TutorialManager::didFirstReturn = false;
    AnalyticVariables::lastScore = "none";
    AnalyticVariables::levelCount = 0;
    AnalyticVariables::playerKickCount = 0;
    AnalyticVariables::enemyKickCount = 0;
}
}  // namespace

void GameMemory::Forget() {
    ForgetDesignerData();
    ForgetInstances();
    ForgetMatch();
}

void GameMemory::Register(platform::Engine& engine) {
    // Forget is static, so the hook needs no object to be alive when the engine calls it.
    engine.AddGameEndedHook(&GameMemory::Forget);
}

}  // namespace kickrally
