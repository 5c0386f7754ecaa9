#pragma once
// Sits on a barrel's floating coin label and tells the barrel when the label's animation has
// played out, so that the barrel can put the label away.

#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"

namespace kickrally {

class PongBarrel;

class PongCoinsLabel : public platform::Component, public platform::AnimationEventReceiver {
  public:
    PongBarrel* barrel = nullptr;

    bool OnAnimationEvent(std::string_view name) override;
};

}  // namespace kickrally
