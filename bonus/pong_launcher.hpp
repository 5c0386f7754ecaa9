#pragma once
// Starts the bonus stage: it stands in the bonus scene and, once every component of the scene
// has woken and started, raises the game start and the tap to play, so the stage plays however
// the scene was loaded (by the ladder or directly).

#include "platform/component.hpp"

namespace kickrally {

class PongLauncher : public platform::Component {
  public:
    // Loads the bonus scene by its name, outside the ladder.
    static void Launch();

    void Start() override;
};

}  // namespace kickrally
