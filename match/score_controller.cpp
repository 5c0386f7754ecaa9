/*
 * Counts points from the two score events and chooses what follows. A point updates the counter,
 * the text and the animation, then either starts a transition that ends in the scorer's serve or
 * records the final score and raises the match's result. The opponent's name and flag come from a
 * static configuration, refreshed when a level supplies one or the versus screen appears.
 */
#include "match/score_controller.hpp"

#include "analytics/analytic_variables.hpp"
#include "match/global_manager.hpp"
#include "match/match_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

void ScoreController::Awake() {
    GlobalManager::onPlayerScore += Bind(this, &ScoreController::OnPlayerScore);
    GlobalManager::onEnemyScore += Bind(this, &ScoreController::OnEnemyScore);
    MatchManager::onGetPlayerConfig += Bind(this, &ScoreController::ConfigPlayer);
    LevelManager::onGetEnemyConfig += Bind(this, &ScoreController::OnGetEnemyConfig);
    VersusScreen::onShowVersus += Bind(this, &ScoreController::OnShowVersus);
    // The configuration may already be known from an earlier scene; a new board then shows it
    // without waiting for the level's event.
    if (currentEnemy) {
        ConfigEnemy(currentEnemy);
    }
    UpdateScore();
}

void ScoreController::OnDestroy() {
    GlobalManager::onPlayerScore -= Bind(this, &ScoreController::OnPlayerScore);
    GlobalManager::onEnemyScore -= Bind(this, &ScoreController::OnEnemyScore);
    MatchManager::onGetPlayerConfig -= Bind(this, &ScoreController::ConfigPlayer);
    LevelManager::onGetEnemyConfig -= Bind(this, &ScoreController::OnGetEnemyConfig);
    VersusScreen::onShowVersus -= Bind(this, &ScoreController::OnShowVersus);
}

void ScoreController::OnPlayerScore(bool) {
    playerScore += 1;
    UpdateScore();
    if (playerScoreAnimator) {
        playerScoreAnimator->SetTrigger("win");
    }
    // The counter is already raised here: with a maximum of 3, the first and second points lead to
    // another serve and the third ends the match.
    if (playerScore < maxScore) {
        // The callback captures nothing, so it does not depend on this board still existing when
        // it runs.
        CanvasManager::Transition([] { GlobalManager::putPlayerToServe.Trigger(); });
    } else {
        AnalyticVariables::SetScore(playerScore, enemyScore);
        GlobalManager::onPlayerWin.Raise();
    }
}

void ScoreController::OnEnemyScore(bool) {
    enemyScore += 1;
    UpdateScore();
    if (enemyScoreAnimator) {
        enemyScoreAnimator->SetTrigger("win");
    }
    if (enemyScore < maxScore) {
        CanvasManager::Transition([] { GlobalManager::putEnemyToServe.Trigger(); });
    } else {
        // The score is stored before the result is raised, so listeners to the result run with it
        // already recorded.
        AnalyticVariables::SetScore(playerScore, enemyScore);
        GlobalManager::onPlayerLose.Raise();
    }
}

void ScoreController::ConfigPlayer(CharacterConfig*) {}

void ScoreController::OnGetEnemyConfig(CharacterConfig* config) {
    currentEnemy = config;
    ConfigEnemy(config);
}

void ScoreController::OnShowVersus() {
    ConfigEnemy(currentEnemy);
}

void ScoreController::ConfigEnemy(CharacterConfig* config) {
    // Without a configuration the name and flag already on show stay as they are.
    if (!config) {
        return;
    }
    if (enemyName) {
        enemyName->text = config->name();
    }
    if (enemyFlag) {
        enemyFlag->sprite = config->flag;
    }
}

void ScoreController::UpdateScore() {
    if (playerScoreText) {
        playerScoreText->text = std::to_string(playerScore);
    }
    if (enemyScoreText) {
        enemyScoreText->text = std::to_string(enemyScore);
    }
}

void ScoreController::SetPlayerPortrait(const std::string& sprite) {
    // Being static, this has to look up the board itself; with no board or no portrait image, the
    // call does nothing.
    auto* board = platform::Engine::Get().FindObjectOfType<ScoreController>();
    if (board && board->playerFlag) {
        board->playerFlag->sprite = sprite;
    }
}

}  // namespace kickrally
