#pragma once
// The three dots of a loading screen, lit one at a time from the first to the third.

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class SceneObject;
}

namespace kickrally {

class LoadingScreenAnimation : public platform::Component {
  public:
    platform::SceneObject* dot1 = nullptr;
    platform::SceneObject* dot2 = nullptr;
    platform::SceneObject* dot3 = nullptr;

    // Each time the loading screen shows, the dots start again from the first.
    void OnEnable() override;

  private:
    platform::Routine Animate();
    void Light(platform::SceneObject* dot);
};

}  // namespace kickrally
