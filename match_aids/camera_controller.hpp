#pragma once
// The match camera: follows play inside its limits, frames the serve, closes in on balls going
// out and turns to the winner.

#include "foundation/events.hpp"
#include "platform/component.hpp"

namespace kickrally {

class CameraController : public platform::Component {
public:
    // A short shake (special kicks and their landing).
    static inline Event<void()> shakeCamera;
};

}  // namespace kickrally
