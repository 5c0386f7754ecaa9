#pragma once
// The match overlay. Between two points it closes a short curtain, behind which the next serve is
// prepared; the curtain's animation reports when it has closed.

#include <functional>

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"

namespace platform {
class Animator;
}

namespace kickrally {

class CanvasManager : public platform::Component {
  public:
    platform::Animator* matchEndAnimator = nullptr;

    static inline CanvasManager* instance = nullptr;
    static inline std::function<void()> transitionListener;

    // Closes the curtain 1.25 s of game time from now; `callback` runs once it has closed.
    static void Transition(std::function<void()> callback);
    void OnTransitionEnd();

    void Awake() override;
    void OnDestroy() override;
};

// Sits on the overlay animation's object and relays the curtain's end to the overlay.
class CanvasAnimationController : public platform::Component,
                                  public platform::AnimationEventReceiver {
  public:
    CanvasManager* canvasManager = nullptr;

    void OnTransitionEnd();
    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace kickrally
