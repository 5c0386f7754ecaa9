#pragma once
// The kicker of the bonus stage: the user's character on the kicking spot. A swipe aims the kick
// and starts the kick animation; the foot meeting the ball sends the kick to the ball and the
// rules.

#include "foundation/shared_types.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"

namespace platform {
class Animator;
}

namespace kickrally {

class PongPlayer : public platform::Component, public platform::AnimationEventReceiver {
  public:
    // Set in the scene: the animator on this object, with the trigger "serve".
    platform::Animator* animator = nullptr;

    Vec3 attackAngle;
    float swipeDuration = 0;
    bool canAttack = false;

    // The kick's aim of a swipe: across the court from its smallest-x edge (0) to its largest
    // (1), and in depth from its near edge (0) to its far edge (1).
    static Vec3 AimOf(Vec2 swipe);

    void OnSwipe(Vec2 swipe, float duration);
    void PutToKick();
    void OnHitBallServing();
    void OnEndServing() {}
    bool OnAnimationEvent(std::string_view name) override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kickrally
