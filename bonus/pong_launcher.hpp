#pragma once
// Starts the bonus stage: it stands in the bonus scene and, once every component of the scene
// has woken and started, shows the versus screen's bonus panel, whose play button starts the
// stage, however the scene was loaded (by the ladder or directly). Without a versus screen it
// raises the game start and the tap to play itself.

#include "platform/component.hpp"

namespace kickrally {

class PongLauncher : public platform::Component {
  public:
    // Loads the bonus scene by its name, outside the ladder.
    static void Launch();
    // Launch, and launch again each time a stage has paid its coins or is quit from the pause:
    // the stage tried on its own in the window goes on from one stage to the next.
    static void LaunchOnRepeat();

    void Start() override;
};

}  // namespace kickrally
