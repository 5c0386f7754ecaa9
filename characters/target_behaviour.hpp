#pragma once
// The landing marker: shows on the court where the ball will come down.

#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace kickrally {

class BallBehaviour;

class TargetBehaviour : public platform::Component {
public:
    BallBehaviour* ball = nullptr;

    // Hides the marker.
    virtual void DisableVisuals();
    // Shows the marker and moves it to `position` at once.
    virtual void ChangeCourtPosition(Vec3 position);
};

}  // namespace kickrally
