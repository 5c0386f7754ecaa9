/*
 * Gives a tween a weak reference to its target's link component, which later tweens on that object
 * reuse.
 */
#include "platform/tween/tween_link.hpp"

namespace platform {

WeakRef<TweenLink> TweenLink::Of(SceneObject& object) {
    if (object.destroyed()) {
        return {};
    }
    TweenLink* link = object.GetComponent<TweenLink>();
    if (!link) {
        link = &object.AddComponent<TweenLink>();
    }
    return link->handleAs<TweenLink>();
}

}  // namespace platform
