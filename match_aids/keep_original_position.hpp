#pragma once
// Keeps a scene object at a fixed offset from the ball, without turning: whatever trails the
// ball (a shadow, a marker) goes where it goes but always faces the same way.

#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace platform {
class SceneObject;
}  // namespace platform

namespace kickrally {

class KeepOriginalPosition : public platform::Component {
  public:
    // Set in the scene.
    platform::SceneObject* ball = nullptr;
    platform::SceneObject* holder = nullptr;  // the part whose rotation is held

    // Taken on creation: this object's offset from the ball and the holder's rotation.
    Vec3 originalPosition;
    Quat originalRotation;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace kickrally
