#pragma once
// Keeps a widget over a point of the world: each frame, after the camera has moved, it places
// `widget` (a child of this canvas root) where the camera shows `target` plus a world offset,
// and shows the canvas only while the target is active. The special meter floats beside the
// user's character this way.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {

class ScreenAnchor : public Component {
  public:
    SceneObject* target = nullptr;
    SceneObject* widget = nullptr;
    Vec3 worldOffset;

    void LateUpdate() override;
};

}  // namespace platform
