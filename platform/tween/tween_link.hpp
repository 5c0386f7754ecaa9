#pragma once
// Ties tweens to the scene object they change. It lives and dies with the object, so a tween can
// tell that its target was destroyed (the object itself may already be released by then).

#include "platform/component.hpp"

namespace platform {

class TweenLink : public Component {
  public:
    // The object's link, added on its first tween; empty for an object already destroyed.
    static WeakRef<TweenLink> Of(SceneObject& object);
};

}  // namespace platform
