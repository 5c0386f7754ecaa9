/*
 * Keeps one tracker object alive across scenes and feeds it from the match events. Awake settles
 * which instance survives, Start subscribes it to the static events of LevelManager and
 * GlobalManager, and OnDestroy takes both steps back. A point by either side ends in LogScore,
 * which clears both kick counts; a win or a loss ends in LogLevelEnd, which reports a finished
 * level. The milestone methods all write through Kpi, so logKpis silences them together. The
 * figures are static and therefore outlast the object.
 */
#include "analytics/analytic_variables.hpp"

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

void AnalyticVariables::SetScore(unsigned player, unsigned enemy) {
    lastScore = std::to_string(player) + "_" + std::to_string(enemy);
}

void AnalyticVariables::Awake() {
    // A later copy removes itself and leaves the first one in place; returning here also keeps it
    // from replacing instance.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AnalyticVariables::Start() {
    LevelManager::onSetNextMatch += Bind(this, &AnalyticVariables::OnSetNextMatch);
    GlobalManager::onPlayerScore += Bind(this, &AnalyticVariables::OnPlayerScore);
    GlobalManager::onEnemyScore += Bind(this, &AnalyticVariables::OnEnemyScore);
    GlobalManager::onPlayerWin += Bind(this, &AnalyticVariables::OnPlayerWin);
    GlobalManager::onPlayerLose += Bind(this, &AnalyticVariables::OnPlayerLose);
    subscribed_ = true;
}

void AnalyticVariables::OnDestroy() {
    // A copy rejected by Awake stops here, so its destruction does not clear the survivor's
    // instance pointer.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    // The survivor can be destroyed after Awake but before Start, and then there is no
    // subscription to take back.
    if (subscribed_) {
        LevelManager::onSetNextMatch -= Bind(this, &AnalyticVariables::OnSetNextMatch);
        GlobalManager::onPlayerScore -= Bind(this, &AnalyticVariables::OnPlayerScore);
        GlobalManager::onEnemyScore -= Bind(this, &AnalyticVariables::OnEnemyScore);
        GlobalManager::onPlayerWin -= Bind(this, &AnalyticVariables::OnPlayerWin);
        GlobalManager::onPlayerLose -= Bind(this, &AnalyticVariables::OnPlayerLose);
    }
}

void AnalyticVariables::OnSetNextMatch(MatchConfig*) {
    ++levelCount;
}

void AnalyticVariables::OnPlayerScore(bool insideCourt) {
    LogScore(insideCourt, Character::Player);
}

void AnalyticVariables::OnEnemyScore(bool insideCourt) {
    LogScore(insideCourt, Character::Oponnent);
}

void AnalyticVariables::OnPlayerWin() {
    LogLevelEnd(Character::Player);
}

void AnalyticVariables::OnPlayerLose() {
    LogLevelEnd(Character::Oponnent);
}

// Neither argument matters: whoever scored, and wherever the ball landed, both sides count their
// kicks from 0 for the next point.
void AnalyticVariables::LogScore(bool, Character) {
    playerKickCount = 0;
    enemyKickCount = 0;
}

void AnalyticVariables::LogLevelEnd(Character) {
    LevelFinished();
}

void AnalyticVariables::Kpi(const std::string& line) const {
    if (logKpis) {
        platform::Log::Info("KPIs: " + line);
    }
}

void AnalyticVariables::SplashScreenInitialization() {
    Kpi("Initializing SplashScreen");
}

void AnalyticVariables::LoadingFirstGameScene() {
    Kpi("Loading FirstGameScene");
}

void AnalyticVariables::GameManagerInitialization() {
    Kpi("Initializing GameManager");
}

void AnalyticVariables::LevelLoaded(const std::string&, bool) {
    Kpi("level loaded");
}

void AnalyticVariables::LevelStarted() {
    Kpi("level started");
}

void AnalyticVariables::LevelFailed() {
    Kpi("level failed");
}

void AnalyticVariables::LevelFinished() {
    Kpi("level finished");
}

void AnalyticVariables::TappedNext() {
    Kpi("tapped the next button");
}

}  // namespace kickrally
