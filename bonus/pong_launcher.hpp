#pragma once
// Starts a bonus stage the way the tournament flow does: loads the bonus scene and, once every
// component of it has woken and started, raises the game start and the tap to play that the
// versus screen would raise.

#include "platform/component.hpp"

namespace kickrally {

class PongLauncher : public platform::Component {
  public:
    static void Launch();

    void Start() override;
};

}  // namespace kickrally
