#pragma once
// Sits on the overlay animator's object and relays the ends of its animations (the curtain
// closed, the win screen in place, the start screen covered) to the overlay.

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"

namespace kickrally {

class CanvasManager;

class CanvasAnimationController : public platform::Component,
                                  public platform::AnimationEventReceiver {
  public:
    CanvasManager* canvasManager = nullptr;

    void OnTransitionEnd();
    void OnEndWin();
    void StartGameFlagTransitionEnd();
    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace kickrally
