#pragma once
// Implemented by components that offer entry points to animation clips (the strike's contact,
// the serve's end...). When a clip reaches one of its events, every active component of the
// animated object that implements this is told the event's name.

#include <string_view>

namespace platform {

class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    // True when this component has an entry point of that name (and ran it).
    virtual bool OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace platform
