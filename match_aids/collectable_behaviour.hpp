#pragma once
// One pick-up on the court: the ball flying through it collects it once, paying ten coins that
// fly to the coin counter, or one hit on the special meter with a glowing token flying to it.
//
// The ball can cross a pick-up between two physics steps, so besides its trigger the pick-up
// tests the segment the ball travelled during each step against its sphere.

#include "foundation/delegate.hpp"
#include "match_aids/collectable_types.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/routine.hpp"

namespace platform {
class Animator;
class Camera;
class Canvas;
class Collider;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class CollectableBehaviour : public platform::Component, public platform::AnimationEventReceiver {
  public:
    using ClickedListener = Delegate<void(int)>;

    CollectableTypes type = CollectableTypes::coins;
    int position = 0;
    // Set in the template.
    platform::Animator* animator = nullptr;  // trigger "collect", whose clip ends in the finish
    platform::SceneObject* specialObject = nullptr;
    platform::SceneObject* coinsObject = nullptr;
    platform::Animator* coinsAnimator = nullptr;  // trigger "coinsAnimation"
    platform::SceneObject* coinsTextHolder = nullptr;
    platform::Text* coinsText = nullptr;
    // The radius of the volume the ball's centre must reach, ball radius included.
    float reach = 0.6f;
    // From set-up.
    ClickedListener onClickedListener;
    platform::Camera* mainCamera = nullptr;
    platform::Canvas* mainCanvas = nullptr;
    const platform::SceneObject* powerObjectAnimation = nullptr;
    platform::SceneObject* powerBar = nullptr;

    platform::SceneObject* animationObject = nullptr;
    bool popped = false;

    void Setup(ClickedListener listener, int newPosition, CollectableTypes newType,
               platform::Camera* camera, platform::Canvas* canvas,
               const platform::SceneObject* newPowerObjectAnimation,
               platform::SceneObject* newPowerBar);
    void Collect();
    void OnFinishCollectAnimation();
    void Clear();

    // True when the segment from `from` to `to` comes within `reach` of this pick-up.
    bool SegmentReaches(platform::Vec3 from, platform::Vec3 to) const;

    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnDestroy() override;
    bool OnAnimationEvent(std::string_view name) override;

  private:
    void GiveCoins();
    void GiveSpecial();
    platform::Routine GivePowerCollectable();

    platform::Vec3 lastBallPosition_;
    bool ballSeen_ = false;
};

}  // namespace kickrally
