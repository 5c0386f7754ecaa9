#pragma once
// Keeps a widget over a point of the world: each frame, after the camera has moved, it places
// `widget` (a child of this canvas root) where the camera shows `target` plus a world offset,
// and shows the canvas only while the target is active. The special meter floats beside the
// user's character this way.

#include <cstdint>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class CanvasGroup;

class ScreenAnchor : public Component {
  public:
    SceneObject* target = nullptr;
    SceneObject* widget = nullptr;
    Vec3 worldOffset;

    void LateUpdate() override;

  private:
    // The canvas group on this object, looked for again only when a component came or went.
    CanvasGroup* Group();

    WeakRef<CanvasGroup> group_;
    std::uint64_t groupAt_ = ~std::uint64_t{0};  // the engine's component list version then
};

}  // namespace platform
