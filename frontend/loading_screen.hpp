#pragma once
// Shows the loading dots and circle while a scene load takes longer than a frame, over
// whatever the screen showed before; a load that is done by the next frame shows nothing.

#include "platform/component.hpp"

namespace platform {
class SceneObject;
}

namespace kickrally {

class LoadingScreen : public platform::Component {
  public:
    platform::SceneObject* indicator = nullptr;

    void Awake() override;
    void LateUpdate() override;

  private:
    int framesLoading_ = 0;
};

}  // namespace kickrally
