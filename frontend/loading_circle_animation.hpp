#pragma once
// The spinning circle of a loading screen: it turns clockwise, `duration` turns a second. The
// interface draws no rotation, so a mark on the circle (a child dot) is carried round with it.

#include "platform/component.hpp"

namespace platform {
class SceneObject;
}

namespace kickrally {

class LoadingCircleAnimation : public platform::Component {
  public:
    float duration = 1;  // full turns a second
    platform::SceneObject* mark = nullptr;
    float radius = 40;  // canvas units from the centre to the mark

    void Update() override;

  private:
    float angle_ = 0;  // degrees, counter-clockwise as seen by the user
};

}  // namespace kickrally
