#include "autoplay/match_recorder.hpp"

#include <algorithm>

#include "match/global_manager.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/engine.hpp"

namespace kickrally {

void MatchRecorder::Awake() {
    GlobalManager::onGameStart += Bind(this, &MatchRecorder::OnGameStart);
    GlobalManager::onBallCalculatedPosition += Bind(this, &MatchRecorder::OnBallCalculated);
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &MatchRecorder::OnPlayerKick), this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &MatchRecorder::OnEnemyKick);
    GlobalManager::onPlayerScore += Bind(this, &MatchRecorder::OnPlayerPoint);
    GlobalManager::onEnemyScore += Bind(this, &MatchRecorder::OnEnemyPoint);
    GlobalManager::onPlayerWin += Bind(this, &MatchRecorder::OnWin);
    GlobalManager::onPlayerLose += Bind(this, &MatchRecorder::OnLose);
}

void MatchRecorder::OnDestroy() {
    GlobalManager::onGameStart -= Bind(this, &MatchRecorder::OnGameStart);
    GlobalManager::onBallCalculatedPosition -= Bind(this, &MatchRecorder::OnBallCalculated);
    GlobalManager::onEnemyHitBall -= Bind(this, &MatchRecorder::OnEnemyKick);
    GlobalManager::onPlayerScore -= Bind(this, &MatchRecorder::OnPlayerPoint);
    GlobalManager::onEnemyScore -= Bind(this, &MatchRecorder::OnEnemyPoint);
    GlobalManager::onPlayerWin -= Bind(this, &MatchRecorder::OnWin);
    GlobalManager::onPlayerLose -= Bind(this, &MatchRecorder::OnLose);
}

void MatchRecorder::OnGameStart() {
    if (startedAt_ < 0) {
        startedAt_ = engine().clock().timeAsDouble();
    }
}

void MatchRecorder::OnBallCalculated(BallBehaviour*, Vec3, Vec3, float, bool, bool willHitNet) {
    lastKickIntoNet_ = willHitNet;
}

void MatchRecorder::OnPlayerKick(Vec2, float) {
    ++report.playerKicks;
    ++rallyKicks_;
    lastKick_ = Character::Player;
}

void MatchRecorder::OnEnemyKick(Vec2, float) {
    ++report.enemyKicks;
    ++rallyKicks_;
    lastKick_ = Character::Oponnent;
}

// A ball out of the court is the last kicker's; one that lands inside was either played into
// the net (it falls back on the kicker's side), or a special kick that won the point, or a ball
// the side it landed on did not return.
void MatchRecorder::EndPoint(Character winner, bool insideCourt) {
    const bool userWon = winner == Character::Player;
    PointEnds& loser = userWon ? report.lostByEnemy : report.lostByPlayer;
    if (!insideCourt) {
        PointEnds& kicker =
            lastKick_ == Character::Player ? report.lostByPlayer : report.lostByEnemy;
        ++kicker.out;
    } else if (lastKickIntoNet_ && lastKick_ != winner) {
        ++loser.net;
    } else if (userWon && lastKick_ == Character::Player && SpecialController::specialEnable) {
        ++report.specialPoints;
    } else {
        ++loser.missed;
    }
    EndRally();
}

// Called for every point, so `rallies` equals the sum of both scores. Rallies of 5 and then 3
// kicks leave the longest at 5, and the count starts again from 0.
void MatchRecorder::EndRally() {
    ++report.rallies;
    report.longestRally = std::max(report.longestRally, rallyKicks_);
    rallyKicks_ = 0;
}

void MatchRecorder::OnPlayerPoint(bool insideCourt) {
    ++report.playerScore;
    EndPoint(Character::Player, insideCourt);
}

void MatchRecorder::OnEnemyPoint(bool insideCourt) {
    ++report.enemyScore;
    EndPoint(Character::Oponnent, insideCourt);
}

void MatchRecorder::OnWin() {
    report.playerWon = true;
    OnLose();
}

void MatchRecorder::OnLose() {
    if (startedAt_ >= 0) {
        report.gameSeconds = static_cast<float>(engine().clock().timeAsDouble() - startedAt_);
    }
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
