/*
 * Turns the match events into a report. Kicks from either side add to the rally in progress, a
 * point closes that rally, and the win or lose event sets `finished`, which PlayMatch polls after
 * each frame. ToJson then writes the report out under the names of the JSON output.
 */
#include "autoplay/match_recorder.hpp"

#include <algorithm>

#include "match/global_manager.hpp"

namespace kickrally {

void MatchRecorder::Awake() {
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &MatchRecorder::OnPlayerKick), this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &MatchRecorder::OnEnemyKick);
    GlobalManager::onPlayerScore += Bind(this, &MatchRecorder::OnPlayerPoint);
    GlobalManager::onEnemyScore += Bind(this, &MatchRecorder::OnEnemyPoint);
    GlobalManager::onPlayerWin += Bind(this, &MatchRecorder::OnWin);
    GlobalManager::onPlayerLose += Bind(this, &MatchRecorder::OnLose);
}

void MatchRecorder::OnDestroy() {
    GlobalManager::onEnemyHitBall -= Bind(this, &MatchRecorder::OnEnemyKick);
    GlobalManager::onPlayerScore -= Bind(this, &MatchRecorder::OnPlayerPoint);
    GlobalManager::onEnemyScore -= Bind(this, &MatchRecorder::OnEnemyPoint);
    GlobalManager::onPlayerWin -= Bind(this, &MatchRecorder::OnWin);
    GlobalManager::onPlayerLose -= Bind(this, &MatchRecorder::OnLose);
}

void MatchRecorder::OnPlayerKick(Vec2, float) {
    ++report.playerKicks;
    ++rallyKicks_;
}

void MatchRecorder::OnEnemyKick(Vec2, float) {
    ++report.enemyKicks;
    ++rallyKicks_;
}

// Called for every point, so `rallies` equals the sum of both scores. Rallies of 5 and then 3
// kicks leave the longest at 5, and the count starts again from 0.
void MatchRecorder::EndRally() {
    ++report.rallies;
    report.longestRally = std::max(report.longestRally, rallyKicks_);
    rallyKicks_ = 0;
}

void MatchRecorder::OnPlayerPoint(bool) {
    ++report.playerScore;
    EndRally();
}

void MatchRecorder::OnEnemyPoint(bool) {
    ++report.enemyScore;
    EndRally();
}

void MatchRecorder::OnWin() {
    report.playerWon = true;
    finished = true;
}

// `playerWon` keeps its initial false, so a loss has to set nothing but the end.
void MatchRecorder::OnLose() {
    finished = true;
}

nlohmann::ordered_json ToJson(const MatchReport& r) {
    nlohmann::ordered_json match;
    // Bonus stages have fields of their own, and returning here keeps scores and rallies out of
    // their entry.
    if (r.bonus) {
        match["type"] = "bonus";
        match["coins"] = r.coins;
        match["barrelsHit"] = r.barrelsHit;
        match["misses"] = r.misses;
        return match;
    }
    // `frames` is left out for each match; PrintJson adds it up for the summary.
    match["opponent"] = r.opponent;
    match["playerScore"] = r.playerScore;
    match["enemyScore"] = r.enemyScore;
    match["winner"] = r.playerWon ? "player" : "enemy";
    match["rallies"] = r.rallies;
    match["playerKicks"] = r.playerKicks;
    match["enemyKicks"] = r.enemyKicks;
    match["longestRally"] = r.longestRally;
    return match;
}

}  // namespace kickrally
