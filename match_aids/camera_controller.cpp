/*
 * Steers the camera from two sources that share the followPlayer flag: LateUpdate writes a follow
 * pose while the flag is set, and routines write the pose for the close-up and the end-of-match
 * shot. Match events choose between them. Hits, controls and landings lead to ResumeFollow, which
 * gives the camera back to the follow until cameraCloseToPlayer is set. Two listener pairs come
 * and go during play: one waits for the hit that ends a serve, the other for the predicted landing
 * of the user's shot.
 */
#include "match_aids/camera_controller.hpp"

#include <string>

#include "foundation/extension_methods.hpp"
#include "foundation/timed_routines.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace kickrally {

using platform::mathf::Clamp;
using platform::mathf::Clamp01;

namespace {
// How quickly the camera closes on its place and on its angle, per second of game time.
constexpr float kPositionFollowRate = 20;
constexpr float kRotationFollowRate = 2.5f;
// Degrees of yaw back toward the back marker's line per unit of sideways offset from it.
constexpr float kYawPerUnit = 3;
// Delay between a ground contact and ResumeFollow, so a close-up holds on the landing spot for a
// moment before the follow takes over.
constexpr float kFollowAfterLanding = 1;
constexpr float kCloseShotDuration = 1;

}  // namespace

void CameraController::Awake() {
    if (player && playerCloseCameraPosition) {
        // Stored as character minus marker, so subtracting it from a later character position
        // gives the marker's place again: character z 5 and marker z 2 store 3, and a character at
        // z 10 puts the marker at 7.
        closeCameraDistanceFromPlayer = player->position() - playerCloseCameraPosition->position();
        closeCameraRotation = playerCloseCameraPosition->rotation();
    }
    if (!RigComplete()) {
        platform::Log::Error(
            "[CameraController] ball, player and the four limit markers must all be set in the "
            "scene; the camera stays where it is");
    }
    GlobalManager::putPlayerToServe.Insert(Bind(this, &CameraController::OnCharacterInServe), this,
                                           0);
    GlobalManager::putEnemyToServe.Insert(Bind(this, &CameraController::OnCharacterInServe), this,
                                          0);
    // Priority 0 runs ahead of the ball's own handler, so the landing listener is attached before
    // the ball announces where this shot will land.
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &CameraController::OnPlayerHitBall), this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &CameraController::OnEnemyHitBall);
    GlobalManager::onCharacterControlBall += Bind(this, &CameraController::OnCharacterControlBall);
    GlobalManager::onBallHitGround += Bind(this, &CameraController::OnBallHitGround);
    GlobalManager::onPlayerWin += Bind(this, &CameraController::OnMatchEnd);
    GlobalManager::onPlayerLose += Bind(this, &CameraController::OnMatchEnd);
    shakeCamera += Bind(this, &CameraController::ShakeCamera);
}

void CameraController::OnDestroy() {
    // The temporary listeners may still be attached if the scene ends during a serve or before a
    // landing is announced.
    DisarmServeOver();
    DisarmCloseUp();
    GlobalManager::putPlayerToServe.RemoveAllInstances(
        Bind(this, &CameraController::OnCharacterInServe));
    GlobalManager::putEnemyToServe.RemoveAllInstances(
        Bind(this, &CameraController::OnCharacterInServe));
    GlobalManager::onPlayerHitBall.RemoveAllInstances(
        Bind(this, &CameraController::OnPlayerHitBall));
    GlobalManager::onEnemyHitBall -= Bind(this, &CameraController::OnEnemyHitBall);
    GlobalManager::onCharacterControlBall -= Bind(this, &CameraController::OnCharacterControlBall);
    GlobalManager::onBallHitGround -= Bind(this, &CameraController::OnBallHitGround);
    GlobalManager::onPlayerWin -= Bind(this, &CameraController::OnMatchEnd);
    GlobalManager::onPlayerLose -= Bind(this, &CameraController::OnMatchEnd);
    shakeCamera -= Bind(this, &CameraController::ShakeCamera);
}

// The follow.

void CameraController::LateUpdate() {
    // After every other component has moved the ball and the characters this frame.
    if (followPlayer && RigComplete()) {
        Follow(platform::Time::deltaTime());
    }
}

bool CameraController::RigComplete() const {
    return ball && player && frontLimit && backLimit && rightLimit && leftLimit;
}

// The limits win over the distance: with the character at z -4, a distance of 7 asks for -11, and
// a back marker at -10 holds the camera at -10.
Vec3 CameraController::FollowTarget() const {
    float x = Clamp(ball->position().x, leftLimit->position().x, rightLimit->position().x);
    float z = Clamp(player->position().z - cameraDistanceFromPlayer, backLimit->position().z,
                    frontLimit->position().z);
    return {x, backLimit->position().y, z};
}

void CameraController::Follow(float dt) {
    platform::SceneObject& camera = gameObject();
    const Vec3 before = camera.position();
    // The share of the remaining way grows with the frame time: at 60 frames a second it is 20/60,
    // a third, and from 0.05 seconds upward the camera arrives in one step.
    camera.SetPosition(Vec3::Lerp(before, FollowTarget(), Clamp01(kPositionFollowRate * dt)));

    const float pitch = serving ? inServeRotation.x : inMatchRotation.x;
    // Uses the position from before this frame's move. With the back marker at x 0 and the camera
    // at x 2 the yaw is -6 degrees.
    const float yaw = kYawPerUnit * (backLimit->position().x - before.x);
    const Quat desired = Quat::Euler(pitch, yaw, 0);
    // The roll is never corrected: the blend only steers pitch and yaw.
    const float roll = camera.rotation().EulerAngles({.x = false, .y = false}).z;
    const Vec3 blended = Quat::Nlerp(camera.rotation(), desired, Clamp01(kRotationFollowRate * dt))
                             .EulerAngles({.z = false});
    camera.SetEulerAngles({blended.x, blended.y, roll});
}

void CameraController::ResumeFollow() {
    // Must come before the flag is set: a running close-up clears followPlayer on each of its
    // frames and would take the camera back.
    closeUpRoutine.Stop();
    if (!cameraCloseToPlayer) {
        followPlayer = true;
    }
}

// Serves: the serve pitch lasts until the serve's hit, by either side.

void CameraController::OnCharacterInServe() {
    serving = true;
    ArmServeOver();
}

// Listens to both sides' hits; whichever comes first ends the serve pitch and detaches both
// listeners, so later rally hits no longer reach it.
void CameraController::RemoveOnSeving(Vec2, float) {
    serving = false;
    DisarmServeOver();
}

void CameraController::ArmServeOver() {
    // Detaching first keeps one listener per event when a second serve is set up before the
    // previous one was hit.
    DisarmServeOver();
    GlobalManager::onPlayerHitBall.Insert(Bind(this, &CameraController::RemoveOnSeving), this, 0);
    GlobalManager::onEnemyHitBall += Bind(this, &CameraController::RemoveOnSeving);
}

void CameraController::DisarmServeOver() {
    GlobalManager::onPlayerHitBall.RemoveAllInstances(
        Bind(this, &CameraController::RemoveOnSeving));
    GlobalManager::onEnemyHitBall -= Bind(this, &CameraController::RemoveOnSeving);
}

// Hits, controls and landings.

void CameraController::OnPlayerHitBall(Vec2, float) {
    ResumeFollow();
    // Only the user's shots may earn a close-up: wait for where this one lands.
    ArmCloseUp();
}

void CameraController::OnEnemyHitBall(Vec2, float) {
    ResumeFollow();
}

void CameraController::OnCharacterControlBall(Character) {
    ResumeFollow();
}

void CameraController::OnBallHitGround(BallBehaviour*) {
    TimedRoutines::DoAfterTime(
        kFollowAfterLanding, [this] { ResumeFollow(); }, *this);
}

void CameraController::ArmCloseUp() {
    DisarmCloseUp();
    GlobalManager::onBallCalculatedPosition +=
        Bind(this, &CameraController::OnBallCalculatePosition);
}

void CameraController::DisarmCloseUp() {
    GlobalManager::onBallCalculatedPosition -=
        Bind(this, &CameraController::OnBallCalculatePosition);
}

// The close-up on a ball going out.

void CameraController::OnBallCalculatePosition(BallBehaviour* ballBehaviour, Vec3 targetPosition,
                                               Vec3, float, bool inside, bool willHitNet) {
    // Ends an earlier close-up before closeUpRoutine is overwritten below, while its handle can
    // still stop it.
    ResumeFollow();
    // One landing per user hit: without this, the landing of the opponent's reply could start a
    // close-up too.
    DisarmCloseUp();
    if (!inside && !willHitNet) {
        closeUpRoutine = StartRoutine(PutCameraCloseToBall(ballBehaviour, targetPosition));
    }
}

platform::Routine CameraController::PutCameraCloseToBall(BallBehaviour*, Vec3 targetPosition) {
    using platform::Time::time;
    // The follow keeps running during this wait, since followPlayer is not touched until the glide
    // begins.
    while (BallBehaviour::timeRemaningInAir.Raise() > timeToStartCloseUp) {
        co_await platform::NextFrame{};
    }
    platform::SceneObject& camera = gameObject();
    const float t0 = time();
    const Vec3 p0 = camera.position();
    // Height is relative to the camera, depth to the landing spot: camera y 6 with offset y -2
    // gives 4, landing z 12 with offset z -5 gives 7.
    const Vec3 closeUp{targetPosition.x, p0.y + ballCloseUpOffset.y,
                       targetPosition.z + ballCloseUpOffset.z};
    // A duration of 0 skips the loop, so nothing is divided by zero and the follow simply
    // continues. With 0.5 seconds, the camera is halfway after 0.25.
    while (time() < t0 + timeToLerpCloseUp) {
        // Stays false after the glide, which holds the view on the spot until ResumeFollow runs.
        followPlayer = false;
        camera.SetPosition(Vec3::Lerp(p0, closeUp, (time() - t0) / timeToLerpCloseUp));
        co_await platform::NextFrame{};
    }
}

// The end of the match.

void CameraController::OnMatchEnd() {
    // Goes first because it sets cameraCloseToPlayer; ResumeFollow then only stops a running
    // close-up and leaves the follow off.
    PutPlayerCloseToPlayer();
    ResumeFollow();
}

void CameraController::PutPlayerCloseToPlayer() {
    cameraCloseToPlayer = true;
    // Cleared even when the marker or the character is not set; the camera then stays where it is.
    followPlayer = false;
    if (!player || !playerCloseCameraPosition) {
        return;
    }
    platform::SceneObject& marker = *playerCloseCameraPosition;
    marker.SetPosition(player->position() - closeCameraDistanceFromPlayer);
    marker.SetRotation(closeCameraRotation);
    const Vec3 direction = (player->position() - marker.position()).Normalized();
    const Quat rotation = Quat::LookRotation(direction) * closeCameraRotation.Inverse();
    SmoothMove(marker.position(), rotation, kCloseShotDuration);
}

void CameraController::MoveCamera(Vec3 position, Quat rotation, float moveDuration) {
    SmoothMove(position, rotation, moveDuration);
}

// Position and rotation run as two routines side by side over the same duration. LateUpdate writes
// the same pose while followPlayer is true, which is why the end-of-match shot clears that flag
// before calling this.
void CameraController::SmoothMove(Vec3 position, Quat rotation, float duration) {
    platform::Log::Info("Moving to position " + platform::ToString(position) + " e rotation " +
                        platform::ToString(rotation.EulerAngles()));
    StartRoutine(ExtensionMethods::SmoothMovement(&gameObject(), position, duration));
    StartRoutine(ExtensionMethods::SmoothRotation(&gameObject(), rotation, duration));
}

// The camera does not shake: it keeps the frame steady for the swipe.
void CameraController::ShakeCamera() {}

}  // namespace kickrally
