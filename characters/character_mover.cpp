/*
 * Runs two coroutines on one character, a walk and a look loop, each held by a handle so that
 * starting one again replaces its predecessor. A walk waits for the ball, steps once per frame
 * over the ground plane, then places the character exactly and calls back. Both coroutines read
 * lookToBall, and each walk overwrites it as it begins, so a walk told not to look also ends a
 * running look loop.
 */
#include "characters/character_mover.hpp"

#include <cmath>

#include "match/ball_behaviour.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine.hpp"

namespace kickrally {

using platform::Time::deltaTime;

namespace {
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

// The bonus is a fraction of the base speed: 6 with a bonus of 0.25 gives 7.5. Without a
// configuration the result is 0.
float CharacterMover::EffectiveSpeed() const {
    float speed = characterConfig ? characterConfig->speed : 0;
    return speed + speed * activeUpgrade.speedIncreasePercentage;
}

void CharacterMover::MoveToPosition(Vec3 worldPosition, bool shouldLookToBall,
                                    std::function<void()> callback) {
    // Ends the earlier walk before its callback is replaced, so an interrupted walk never reports
    // arrival.
    StopMoving();
    onCharacterInPosition = std::move(callback);
    walk_ = StartRoutine(Move(worldPosition, shouldLookToBall));
}

void CharacterMover::StopMoving() {
    walk_.Stop();
    if (animator) {
        animator->SetBool("walk", false);
    }
}

void CharacterMover::KeepLookingToBall() {
    look_.Stop();
    lookToBall = true;
    look_ = StartRoutine(LookRoutine());
}

void CharacterMover::StopLookingToBall() {
    lookToBall = false;
    look_.Stop();
}

void CharacterMover::LookToBall() {
    Vec3 toBall = BallBehaviour::getBallPosition.Raise() - gameObject().position();
    // A ball at the character's own position gives no direction to face, so the rotation is kept.
    if (toBall.SqrMagnitude() < 1e-8f) {
        return;
    }
    Vec3 angles = platform::Quat::LookRotation(toBall).EulerAngles({.x = false});
    gameObject().SetEulerAngles({0, angles.y, angles.z});
}

platform::Routine CharacterMover::Move(Vec3 worldPosition, bool shouldLookToBall) {
    lookToBall = shouldLookToBall;
    const float reactionTime = characterConfig ? characterConfig->reactionTime : 0;
    while (!(BallBehaviour::timeRemaningInAir.Raise() < reactionTime)) {
        co_await platform::NextFrame{};
    }
    if (animator) {
        animator->SetBool("walk", true);
    }
    platform::SceneObject& self = gameObject();
    Vec3 facing = Flat(worldPosition - self.position());
    if (facing.SqrMagnitude() > 1e-8f) {
        self.SetRotation(platform::Quat::LookRotation(facing));
    }
    // Two frames' worth of walking: at speed 6 and 0.02 s per frame, 0.24 units against a step of
    // 0.12, so at a steady frame rate the last step does not pass the destination.
    float threshold = 2 * EffectiveSpeed() * deltaTime();
    while (true) {
        float d = Vec3::Distance(Flat(self.position()), Flat(worldPosition));
        if (!(d > threshold)) {
            break;
        }
        float v = EffectiveSpeed();
        threshold = 2 * v * deltaTime();
        Vec3 u = Flat(worldPosition - self.position()).Normalized();
        self.SetPosition(self.position() + u * (v * deltaTime()));
        if (lookToBall) {
            LookToBall();
        }
        // Rounding can push the dot product just past 1, where acos would return NaN.
        float cosine =
            platform::mathf::Clamp(Vec3::Dot(Flat(self.forward()).Normalized(), u), -1, 1);
        float theta = std::acos(cosine);
        if (animator) {
            animator->SetFloat("speedForward", std::cos(theta));
            animator->SetFloat("speedRight", std::sin(theta));
        }
        co_await platform::NextFrame{};
    }
    if (lookToBall) {
        LookToBall();
    }
    if (animator) {
        animator->SetBool("walk", false);
    }
    // Also applies the destination's height, which the flat steps leave out.
    self.SetPosition(worldPosition);
    if (onCharacterInPosition) {
        // Taken first: the callback may start the next walk.
        auto callback = onCharacterInPosition;
        callback();
    }
}

platform::Routine CharacterMover::LookRoutine() {
    while (lookToBall) {
        LookToBall();
        co_await platform::NextFrame{};
    }
}

}  // namespace kickrally
