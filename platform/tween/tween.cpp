/*
 * Creates tweens and moves their targets. Move, Rotate and Scale go through Start, which gives a
 * shared Tween to the tween system of the target's engine and returns the handle. Each Advance
 * then works out the value afresh from the recorded start and the elapsed time, so uneven frames
 * add no drift.
 */
#include "platform/tween/tween.hpp"

#include <memory>

#include "platform/engine.hpp"
#include "platform/tween/tween_system.hpp"

namespace platform {

namespace {
TweenHandle Start(SceneObject& target, Tween::Property property, Vec3 toVector, Quat toRotation,
                  float duration) {
    return target.engine().tweens().Add(
        std::make_shared<Tween>(target, property, toVector, toRotation, duration));
}
}  // namespace

TweenHandle Tween::Move(SceneObject& target, Vec3 position, float duration) {
    return Start(target, Property::Position, position, {}, duration);
}

TweenHandle Tween::Rotate(SceneObject& target, Quat rotation, float duration) {
    return Start(target, Property::Rotation, {}, rotation, duration);
}

TweenHandle Tween::Scale(SceneObject& target, Vec3 localScale, float duration) {
    return Start(target, Property::Scale, localScale, {}, duration);
}

// Both start times are recorded because the clock can still be chosen through the handle
// afterwards. The start value is read here, not at the first Advance.
Tween::Tween(SceneObject& target, Property property, Vec3 toVector, Quat toRotation, float duration)
    : target_(TweenLink::Of(target)),
      property_(property),
      fromVector_(property == Property::Scale ? target.localScale() : target.position()),
      toVector_(toVector),
      fromRotation_(target.rotation()),
      toRotation_(toRotation),
      duration_(duration),
      startTime_(target.engine().clock().time()),
      startUnscaledTime_(target.engine().clock().unscaledTime()) {}

void Tween::Advance(const Clock& clock) {
    if (!playing_) {
        return;
    }
    // The target is held through a weak link, so it may go away while the tween plays; onComplete
    // is not called then.
    TweenLink* link = target_.get();
    if (!link) {
        playing_ = false;
        return;
    }
    float elapsed =
        unscaled ? clock.unscaledTime() - startUnscaledTime_ : clock.time() - startTime_;
    bool done = elapsed >= duration_;
    // A finished tween skips the division, so a zero duration jumps straight to the end. With a
    // duration of 2 and 1 elapsed, InQuad gives 0.25.
    Apply(link->gameObject(), done ? 1.0f : Easing::Evaluate(ease, elapsed / duration_));
    if (done) {
        // Cleared before the callback, so code run from it already sees this tween as ended.
        playing_ = false;
        if (onComplete) {
            onComplete();
        }
    }
}

void Tween::Apply(SceneObject& target, float progress) {
    switch (property_) {
        case Property::Position:
            target.SetPosition(Vec3::Lerp(fromVector_, toVector_, progress));
            break;
        case Property::Rotation:
            target.SetRotation(Quat::Slerp(fromRotation_, toRotation_, progress));
            break;
        case Property::Scale:
            target.SetLocalScale(Vec3::Lerp(fromVector_, toVector_, progress));
            break;
    }
}

}  // namespace platform
