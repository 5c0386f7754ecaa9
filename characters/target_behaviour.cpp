/*
 * Drives the landing marker from match events: handlers place it, tint it and choose which rings
 * show. ChangeCourtPosition puts it at a landing point, while two routines animate it, one
 * shrinking the outer ring and one blinking the marker. Those routines do not end on every path by
 * themselves, so OnPlayerAttack and EndPoint stop both before they set the rings. The tint for the
 * user's turn to swipe comes through the input switch, which is attached at a serve set-up and
 * detached when the point ends.
 */
#include "characters/target_behaviour.hpp"

#include <string>

#include "characters/player_behaviour.hpp"
#include "foundation/timed_routines.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "platform/log.hpp"
#include "platform/physics_settings.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

namespace {
// The outer ring is sized by the ball's distance less this margin, and stops following the ball
// once that is within the margin too (the ball 0.4 away).
constexpr float kCloseThreshold = 0.2f;
constexpr float kGameFinishDelay = 0.25f;
// Equals the member's own default, so a rejected value falls back to the usual rhythm.
constexpr float kDefaultBlinkInterval = 4;

// Skips a null object, so a marker set up without one of its rings still works.
void Show(platform::SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void TargetBehaviour::Awake() {
    GlobalManager::onPlayerScore += Bind(this, &TargetBehaviour::OnPlayerScore);
    GlobalManager::onEnemyScore += Bind(this, &TargetBehaviour::OnEnemyScore);
    GlobalManager::putPlayerToServe.Insert(Bind(this, &TargetBehaviour::PutPlayerToServe), this, 0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &TargetBehaviour::PutEnemyToServe), this, 0);
    GlobalManager::onCharacterControlBall += Bind(this, &TargetBehaviour::OnCharacterControlBall);
    GlobalManager::onEnemyHitBall += Bind(this, &TargetBehaviour::OnEnemyHitBall);
    GlobalManager::onPlayerAttack += Bind(this, &TargetBehaviour::OnPlayerAttack);
    GlobalManager::onPlayerWin += Bind(this, &TargetBehaviour::OnGameFinish);
    GlobalManager::onPlayerLose += Bind(this, &TargetBehaviour::OnGameFinish);
    PlayerBehaviour::onPositionWhereStrikeWillOccurCalculated +=
        Bind(this, &TargetBehaviour::CalculateLandingPosition);

    // Blink divides by this value: zero would give an endless phase and a negative value a
    // negative wait.
    if (blinkInterval <= 0) {
        platform::Log::Error("[TargetBehaviour] blinkInterval must be above 0, got " +
                             std::to_string(blinkInterval) + "; blinking at " +
                             std::to_string(kDefaultBlinkInterval) + " instead");
        blinkInterval = kDefaultBlinkInterval;
    }
    // The sizes have to be taken before anything scales the rings, since ResetSize and
    // SetProximity both work from them.
    if (innerTarget) {
        innerTargetInitialSize = innerTarget->localScale();
    }
    if (outerTarget) {
        outerTargetInitialSize = outerTarget->localScale();
    }
    DisableVisuals();
}

void TargetBehaviour::OnDestroy() {
    GlobalManager::onPlayerScore -= Bind(this, &TargetBehaviour::OnPlayerScore);
    GlobalManager::onEnemyScore -= Bind(this, &TargetBehaviour::OnEnemyScore);
    GlobalManager::onCharacterControlBall -= Bind(this, &TargetBehaviour::OnCharacterControlBall);
    GlobalManager::onEnemyHitBall -= Bind(this, &TargetBehaviour::OnEnemyHitBall);
    GlobalManager::onPlayerAttack -= Bind(this, &TargetBehaviour::OnPlayerAttack);
    GlobalManager::onPlayerWin -= Bind(this, &TargetBehaviour::OnGameFinish);
    GlobalManager::onPlayerLose -= Bind(this, &TargetBehaviour::OnGameFinish);
    PlayerBehaviour::onPositionWhereStrikeWillOccurCalculated -=
        Bind(this, &TargetBehaviour::CalculateLandingPosition);
    // The marker can be destroyed in the middle of a rally, with the switch still attached.
    DetachFromInputSwitch();
}

bool TargetBehaviour::isOnPlayersCourt() const {
    return gameObject().position().z < 0;
}

// Showing, hiding, sizing, tinting.

void TargetBehaviour::EnableVisuals() {
    // The inner ring is left as it was, so whoever last showed or hid it decides whether it
    // appears with the marker.
    Show(targetVisuals, true);
    Show(outerTarget, true);
}

void TargetBehaviour::DisableVisuals() {
    // The rings keep their own active flags while the whole is hidden, so they can be prepared for
    // the next showing.
    Show(targetVisuals, false);
}

void TargetBehaviour::OnlyOutsideTarget() {
    Show(outerTarget, true);
    Show(innerTarget, false);
}

void TargetBehaviour::OnlyInsideTarget() {
    Show(outerTarget, false);
    Show(innerTarget, true);
}

void TargetBehaviour::ResetSize() {
    if (innerTarget) {
        innerTarget->SetLocalScale(innerTargetInitialSize);
    }
    if (outerTarget) {
        outerTarget->SetLocalScale(outerTargetInitialSize);
    }
}

void TargetBehaviour::SetColor(Rgba color) {
    for (platform::MeshRenderer* renderer : targetColors) {
        renderer->SetColor(color);
    }
}

void TargetBehaviour::SetProximity(float value) {
    Show(innerTarget, true);
    Show(outerTarget, true);
    if (outerTarget) {
        // At 0 the outer ring has the inner ring's original size, at 1 its own. With scales of 1
        // and 3, a value of 0.5 gives 2.
        outerTarget->SetLocalScale(Vec3::Lerp(innerTargetInitialSize, outerTargetInitialSize,
                                              platform::mathf::Clamp01(value)));
    }
}

// Placing.

void TargetBehaviour::ChangeCourtPosition(Vec3 newPos) {
    EnableVisuals();
    gameObject().SetPosition(newPos);
    // The tint is read from the marker's own position, so it has to follow the move.
    SetColor(isOnPlayersCourt() ? playerCourtcolor : neutralColor);
}

void TargetBehaviour::CalculateLandingPosition(Vec3 fromPosition, Vec3 attackAngle) {
    if (!ball) {
        return;
    }
    // Uses only x and y of the aim, with the current gravity and the ball's own flight settings.
    Vec3 landing = BallBehaviour::CalculateLandingPosition(
        fromPosition, {attackAngle.x, attackAngle.y}, platform::Physics::gravity().y,
        MatchManager::courtBounds, ball->Flight());
    ChangeCourtPosition(landing);
    platform::Log::Info("[TargetBehaviour] Found point " + platform::ToString(landing));
}

// Serve set-ups and the input switch.

void TargetBehaviour::PutPlayerToServe() {
    Show(targetVisuals, false);
    // Prepares the rings while the marker is hidden: when it is next enabled, the outer ring
    // appears alone.
    OnlyOutsideTarget();
    AttachToInputSwitch();
}

void TargetBehaviour::PutEnemyToServe() {
    DisableVisuals();
    AttachToInputSwitch();
}

void TargetBehaviour::AttachToInputSwitch() {
    // Serve set-ups can follow each other with no point in between, and a second subscription
    // would otherwise pile up.
    DetachFromInputSwitch();
    InputManager::onSetEnable += Bind(this, &TargetBehaviour::OnPlayerCanAttack);
}

void TargetBehaviour::DetachFromInputSwitch() {
    InputManager::onSetEnable -= Bind(this, &TargetBehaviour::OnPlayerCanAttack);
}

void TargetBehaviour::OnPlayerCanAttack(bool canAttack) {
    // Switching input off changes nothing, so the marker keeps its last tint.
    if (canAttack) {
        SetColor(playerCanAttackColor);
    }
}

// The rally.

void TargetBehaviour::OnEnemyHitBall(Vec2, float) {
    // The ball has already moved the marker to the new landing point: it heard this shot first.
    closeAnimation_.Stop();
    closeAnimation_ = StartRoutine(CloseTargetAnimation());
    // Comes last, so the rings leave this handler at full size whatever the old animation or the
    // new one has done to them.
    ResetSize();
}

platform::Routine TargetBehaviour::CloseTargetAnimation() {
    Show(innerTarget, true);
    Show(outerTarget, true);
    if (!ball) {
        platform::Log::Warning("[TargetBehaviour] No ball to follow: the marker keeps its size");
        co_return;
    }
    auto ballDistance = [this] {
        return Vec3::Distance(gameObject().position(), ball->gameObject().position());
    };
    // The distance at the moment of the shot is the scale for the whole animation. If it is
    // already within the margin the loop is skipped, so the division below never meets a zero.
    const float initial = ballDistance();
    float distance = initial;
    while (distance > kCloseThreshold) {
        // Measured anew each frame. From a start of 10, a ball 5.2 away leaves 5 and a proximity
        // of 0.5; at 0.4 away 0.2 is left and the loop ends after that frame. A ball that never
        // comes this close keeps the loop going until a handler stops it.
        distance = ballDistance() - kCloseThreshold;
        SetProximity(distance / initial);
        co_await platform::NextFrame{};
    }
}

void TargetBehaviour::OnPlayerAttack() {
    // Both routines stop first, because a running blink would show the marker again after it is
    // hidden below. The rings are left at full size with only the outer one on, ready for the next
    // landing point.
    closeAnimation_.Stop();
    blink_.Stop();
    OnlyOutsideTarget();
    ResetSize();
    DisableVisuals();
}

void TargetBehaviour::OnCharacterControlBall(Character character) {
    closeAnimation_.Stop();
    if (character == Character::Oponnent) {
        DisableVisuals();
    } else if (!blink_.IsRunning()) {
        // Started only when no blink is running, so repeated touches of the ball do not restart
        // the rhythm.
        blink_ = StartRoutine(Blink());
    }
}

platform::Routine TargetBehaviour::Blink() {
    // Both rings go off and EnableVisuals brings back just the outer one, so the inner ring stays
    // out of the blinking.
    Show(innerTarget, false);
    Show(outerTarget, false);
    EnableVisuals();
    // An interval of 4 gives 0.25 s shown and 0.25 s hidden, which makes two full blinks a second.
    const float phase = 1 / blinkInterval;
    while (true) {
        co_await TimedRoutines::WaitGameTime(phase);
        DisableVisuals();
        co_await TimedRoutines::WaitGameTime(phase);
        EnableVisuals();
    }
}

// Points and the end of the match.

void TargetBehaviour::OnPlayerScore(bool) {
    EndPoint(playerPointColor);
}

void TargetBehaviour::OnEnemyScore(bool) {
    EndPoint(enemyPointColor);
}

// Shared by both scorers. The routines stop first so that neither can bring the outer ring back
// over the result.
void TargetBehaviour::EndPoint(Rgba scorerColor) {
    closeAnimation_.Stop();
    blink_.Stop();
    OnlyInsideTarget();
    SetColor(scorerColor);
    // The input switch may no longer recolour the marker until the next serve set-up.
    DetachFromInputSwitch();
}

void TargetBehaviour::OnGameFinish() {
    // Leaves the marker's last state on view for a moment before hiding it.
    TimedRoutines::DoAfterTime(
        kGameFinishDelay, [this] { DisableVisuals(); }, *this);
}

}  // namespace kickrally
