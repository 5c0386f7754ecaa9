#pragma once
// Sits on the first-swipe hint's hand animation and passes its moments (the hand starts the
// swipe, the swipe is over) to the tutorial, which draws the hint line.

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"

namespace kickrally {

class TutorialManager;

class SwipeTutorialHelper : public platform::Component, public platform::AnimationEventReceiver {
  public:
    TutorialManager* tutorialManager = nullptr;

    void StartSwipe();
    void ClearSwipe();
    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace kickrally
