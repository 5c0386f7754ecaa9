/*
 * Keeps the match state and awards points by answering GlobalManager's events and raising others.
 * Awake subscribes and resets the static state, Start announces the player's configuration with
 * input off, and the game's start switches swipes on. From then on swipes go out as
 * onPlayerThrowBall, hits set the state to Play, and a landing raises the winning side's score
 * event.
 */
#include "match/match_manager.hpp"

#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"

namespace kickrally {

void MatchManager::Awake() {
    gameData = GlobalManager::GetGameData();
    courtBounds = Rect2(-gameData.courtXSize / 2, -gameData.courtZSize / 2, gameData.courtXSize,
                        gameData.courtZSize);
    GlobalManager::onBallHitGround += Bind(this, &MatchManager::OnBallHitGround);
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &MatchManager::OnPlayerHitBall), this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &MatchManager::OnEnemyHitBall);
    GlobalManager::setMatch += Bind(this, &MatchManager::SetMatch);
    GlobalManager::onGameStart += Bind(this, &MatchManager::OnGameStart);
    // This value and the state are static and outlast the component, so a new match has to set
    // them again.
    currentPlayerConfig = playerConfig;
    currentMatchState = MatchState::Starting;
}

void MatchManager::Start() {
    InputManager::setEnable.Raise(false);
    onGetPlayerConfig.Raise(currentPlayerConfig);
    GlobalManager::onLevelLoaded.Raise();
}

void MatchManager::OnDestroy() {
    GlobalManager::onBallHitGround -= Bind(this, &MatchManager::OnBallHitGround);
    GlobalManager::onPlayerHitBall.Remove(Bind(this, &MatchManager::OnPlayerHitBall));
    GlobalManager::onEnemyHitBall -= Bind(this, &MatchManager::OnEnemyHitBall);
    GlobalManager::setMatch -= Bind(this, &MatchManager::SetMatch);
    GlobalManager::onGameStart -= Bind(this, &MatchManager::OnGameStart);
    InputManager::onSwipe -= Bind(this, &MatchManager::OnSwipe);
}

void MatchManager::OnBallHitGround(BallBehaviour* ball) {
    currentAttackGravityModifier = 1;
    Vec3 position = ball->gameObject().position();
    Vec2 p{position.x, position.z};
    // The bounds are centred on the origin, so the sign of z picks the half: on a court 20 deep, a
    // landing at z = 4 scores for the player and one at z = -4 for the enemy. A landing outside
    // counts against the last hitter.
    if (courtBounds.Contains(p)) {
        if (p.y >= 0) {
            OnPlayerScore(true);
        } else {
            OnEnemyScore(true);
        }
    } else if (ball->lastCharacterHit == Character::Oponnent) {
        OnPlayerScore(false);
    } else {
        OnEnemyScore(false);
    }
}

void MatchManager::OnPlayerHitBall(Vec2, float) {
    currentMatchState = MatchState::Play;
}

void MatchManager::OnEnemyHitBall(Vec2, float) {
    currentMatchState = MatchState::Play;
}

void MatchManager::SetMatch() {
    GlobalManager::putPlayerToServe.Trigger();
    InputManager::setEnable.Raise(false);
}

void MatchManager::OnGameStart() {
    currentMatchState = MatchState::Serving;
    InputManager::setEnable.Raise(true);
    // The flag keeps a repeated game start from subscribing OnSwipe a second time.
    if (!swipeSubscribed_) {
        InputManager::onSwipe += Bind(this, &MatchManager::OnSwipe);
        swipeSubscribed_ = true;
    }
}

// The second value is the press's duration in seconds, as InputManager raises it, and is passed on
// unchanged.
void MatchManager::OnSwipe(Vec2 swipe, float intensity) {
    if (currentMatchState != MatchState::Starting) {
        onPlayerThrowBall.Raise(swipe, intensity);
    }
}

void MatchManager::OnPlayerScore(bool insideCourt) {
    GlobalManager::onPlayerScore.Raise(insideCourt);
}

void MatchManager::OnEnemyScore(bool insideCourt) {
    GlobalManager::onEnemyScore.Raise(insideCourt);
}

}  // namespace kickrally
