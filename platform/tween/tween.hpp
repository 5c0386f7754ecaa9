#pragma once
// One change of a scene object's world position, world rotation or local scale toward a value
// over a duration, following a named easing, on game time (so slow motion slows it and a time
// scale of 0 holds it) unless it is set to unscaled time. Made through Move, Rotate or Scale,
// which hand it to the engine's tween system; the handle they return sets its options and stops
// it.
//
//     Tween::Move(camera, matchPose, 1.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });

#include <functional>

#include "platform/clock.hpp"
#include "platform/math.hpp"
#include "platform/tween/easing.hpp"
#include "platform/tween/tween_handle.hpp"
#include "platform/tween/tween_link.hpp"

namespace platform {

class SceneObject;

class Tween {
  public:
    enum class Property { Position, Rotation, Scale };

    static TweenHandle Move(SceneObject& target, Vec3 position, float duration);
    static TweenHandle Rotate(SceneObject& target, Quat rotation, float duration);
    static TweenHandle Scale(SceneObject& target, Vec3 localScale, float duration);

    // Starts from the target's current value, at the clock's current times.
    Tween(SceneObject& target, Property property, Vec3 toVector, Quat toRotation, float duration);

    Ease ease = Ease::Linear;
    bool unscaled = false;
    std::function<void()> onComplete;

    // Sets the value due now on its clock. At the end it sets the exact target value and runs the
    // completion callback. A tween whose target is gone stops without a word.
    void Advance(const Clock& clock);
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }

  private:
    void Apply(SceneObject& target, float progress);

    WeakRef<TweenLink> target_;
    Property property_;
    Vec3 fromVector_, toVector_;
    Quat fromRotation_, toRotation_;
    float duration_;
    float startTime_;
    float startUnscaledTime_;
    bool playing_ = true;
};

}  // namespace platform
