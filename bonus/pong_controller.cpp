/*
 * Runs the stage as a loop: PutToKick readies the ball and the kicker, the kick costs a chance,
 * and the ball's report of a miss or a barrel leads through ResetToStrike to CheckReset, which
 * starts the next kick or ends the stage. The ball reads courtBounds and barrelsPositions as
 * statics, so Awake fills them before the first kick.
 */
#include "bonus/pong_controller.hpp"

#include <algorithm>

#include "bonus/pong_ball.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/engine.hpp"

namespace kickrally {

namespace {
constexpr float kPauseAfterShot = 0.5f;
constexpr float kBarrelLingers = 3;
}  // namespace

Rect2 PongController::GetCourt(const GameData& data) {
    return {-data.courtXSize / 2, 0.5f, data.courtXSize, data.courtZSize / 2};
}

void PongController::Awake() {
    gameData = GlobalManager::GetGameData();
    courtBounds = GetCourt(gameData);
    GlobalManager::onGameStart += Bind(this, &PongController::OnGameStart);
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &PongController::OnPlayerHitBall), this, 0);
    PongBall::onBallHitGround += Bind(this, &PongController::OnBallHitGround);
    PongBall::onBallInsideCup += Bind(this, &PongController::OnBallHitInsideCup);
    barrelsHitted = {{PongBarrelTypes::red, 0}, {PongBarrelTypes::golden, 0}};
    ShuffleBarrels();
}

void PongController::Start() {
    GlobalManager::onLevelLoaded.Raise();
    // Raised from Start, not Awake, so that a label which subscribes in its own Awake gets the
    // opening count.
    onChancesChange.Raise(chances);
}

void PongController::OnDestroy() {
    GlobalManager::onGameStart -= Bind(this, &PongController::OnGameStart);
    PongBall::onBallHitGround -= Bind(this, &PongController::OnBallHitGround);
    PongBall::onBallInsideCup -= Bind(this, &PongController::OnBallHitInsideCup);
    // The barrels go with the scene; the ball of a later stage must not aim at them.
    barrelsPositions.clear();
}

// Every stage lays the same barrels out in a new order.
void PongController::ShuffleBarrels() {
    // Only the places are shuffled: a barrel keeps its type and coins, and no two end up on the
    // same spot.
    std::vector<Vec3> places;
    for (platform::SceneObject* barrel : barrels) {
        places.push_back(barrel->position());
    }
    ExtensionMethods::Shuffle(places);
    for (std::size_t i = 0; i < barrels.size(); ++i) {
        barrels[i]->SetPosition(places[i]);
    }
    barrelsPositions = barrels;
}

void PongController::OnGameStart() {
    PutToKick.Raise();
    InputManager::setEnable.Raise(true);
}

void PongController::OnPlayerHitBall(Vec2, float) {
    chances -= 1;
    onChancesChange.Raise(chances);
}

void PongController::OnBallHitGround() {
    ballsMissed += 1;
    ResetToStrike();
}

void PongController::OnBallHitInsideCup(PongBarrel* barrel) {
    barrelsHitted[barrel->type] += 1;
    coinsEarned += barrel->coins;
    platform::SceneObject* object = &barrel->gameObject();
    // Out of both lists at once, though the object lingers for its animation: CheckReset runs
    // sooner and must not count it, nor may the next kick be drawn to it.
    std::erase(barrels, object);
    std::erase(barrelsPositions, object);
    barrel->PlayDisappearAnimation();
    // The barrel may be gone before the delay ends, so the raw pointer is used only while this
    // handle still holds.
    platform::WeakRef<platform::Component> gone = barrel->handle();
    TimedRoutines::DoAfterTime(
        kBarrelLingers,
        [this, gone, object] {
            if (gone) {
                engine().Destroy(*object);
            }
        },
        *this);
    ResetToStrike();
}

void PongController::ResetToStrike() {
    TimedRoutines::DoAfterTime(
        kPauseAfterShot, [this] { CheckReset(); }, *this);
}

void PongController::CheckReset() {
    // With 3 chances the third kick brings the count to 0, but the stage ends here, after that
    // shot has landed; if it hit the last barrel, the stage is won.
    if (chances <= 0 || barrels.empty()) {
        OnEnd(barrels.empty());
    } else {
        PutToKick.Raise();
    }
}

void PongController::OnEnd(bool isWin) {
    onGameEnd.Raise(barrelsHitted, ballsMissed, coinsEarned, isWin);
    GlobalManager::firstMatch = false;
}

}  // namespace kickrally
