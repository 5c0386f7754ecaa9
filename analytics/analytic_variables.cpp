/*
 * Turns the static events of LevelManager and GlobalManager into analytics events and log lines.
 * Awake settles which instance lives on, Start subscribes it, and OnDestroy undoes both for that
 * instance alone. Point events meet in LogScore, while wins and losses meet in LogLevelEnd. The
 * latter reads lastScore, so SetScore has to run before the win or lose event fires, and it relies
 * on the ladder place that OnGameStart kept.
 */
#include "analytics/analytic_variables.hpp"

#include "analytics/analytics_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

void AnalyticVariables::SetScore(unsigned player, unsigned enemy) {
    // SetScore(7, 5) stores "7_5", which LogLevelEnd appends to make "result:win:7_5" after a win.
    lastScore = std::to_string(player) + "_" + std::to_string(enemy);
}

void AnalyticVariables::Awake() {
    // A second copy removes its own object and leaves instance pointing at the first.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AnalyticVariables::Start() {
    // OnDestroy removes these handlers by building the same Bind again, so a subscription added
    // here needs its matching line there.
    LevelManager::onSetNextMatch += Bind(this, &AnalyticVariables::OnSetNextMatch);
    GlobalManager::onPlayerScore += Bind(this, &AnalyticVariables::OnPlayerScore);
    GlobalManager::onEnemyScore += Bind(this, &AnalyticVariables::OnEnemyScore);
    GlobalManager::onPlayerWin += Bind(this, &AnalyticVariables::OnPlayerWin);
    GlobalManager::onPlayerLose += Bind(this, &AnalyticVariables::OnPlayerLose);
    GlobalManager::onGameStart += Bind(this, &AnalyticVariables::OnGameStart);
    subscribed_ = true;
}

void AnalyticVariables::OnDestroy() {
    // A duplicate removed by Awake stops here; otherwise it would clear the surviving instance.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    // An object destroyed before its Start has subscribed to nothing.
    if (subscribed_) {
        LevelManager::onSetNextMatch -= Bind(this, &AnalyticVariables::OnSetNextMatch);
        GlobalManager::onPlayerScore -= Bind(this, &AnalyticVariables::OnPlayerScore);
        GlobalManager::onEnemyScore -= Bind(this, &AnalyticVariables::OnEnemyScore);
        GlobalManager::onPlayerWin -= Bind(this, &AnalyticVariables::OnPlayerWin);
        GlobalManager::onPlayerLose -= Bind(this, &AnalyticVariables::OnPlayerLose);
        GlobalManager::onGameStart -= Bind(this, &AnalyticVariables::OnGameStart);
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

// The ladder moves on at a win before the result screen, so the match played is remembered as
// it starts.
void AnalyticVariables::OnGameStart() {
    const MatchConfig* match = LevelManager::currentMatch;
    const TournamentConfig* tournament = LevelManager::currentTournament;
    bool onLadder = match && tournament && !LevelManager::freeMatch;
    // -1 marks a match outside the ladder. LogLevelEnd tests playingMatch_ against it, so ladder
    // match ids must be 0 or more.
    playingTournament_ = onLadder ? tournament->tournamentId : -1;
    playingMatch_ = onLadder ? match->matchId : -1;
}

void AnalyticVariables::LogScore(bool insideCourt, Character character) {
    bool player = character == Character::Player;
    // The value sent is the scorer's own kick count: a player's point inside the court after 4
    // player kicks gives "point:player:inside_court" with 4.
    AnalyticsManager::LogCustomEvent(std::string("point:") + (player ? "player" : "enemy") + ":" +
                                         (insideCourt ? "inside_court" : "outside_court"),
                                     static_cast<float>(player ? playerKickCount : enemyKickCount));
    // Both sides start the next point from zero, including the side whose count was not sent. This
    // must follow the event, which reads the counts.
    playerKickCount = 0;
    enemyKickCount = 0;
}

void AnalyticVariables::LogLevelEnd(Character winner) {
    bool won = winner == Character::Player;
    AnalyticsManager::LogCustomEvent(std::string("result:") + (won ? "win" : "lose") + ":" +
                                     lastScore);
    // Free matches send the result event above but no level event.
    if (playingMatch_ >= 0) {
        if (won) {
            AnalyticsManager::LogLevelCompleteEvent(playingTournament_, playingMatch_);
        } else {
            AnalyticsManager::LogLevelFailEvent(playingTournament_, playingMatch_);
        }
    }
    // Runs after a loss as well as after a win.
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
