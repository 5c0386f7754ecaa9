/*
 * Mirrors a collider's lifecycle into the physics system: added when enabled without a body,
 * toggled while it has one, removed on destruction.
 */
#include "platform/collider.hpp"

#include "platform/engine.hpp"
#include "platform/physics_system.hpp"

namespace platform {

Vec3 Collider::WorldCenter() const {
    const SceneObject& object = gameObject();
    return CenterAt(object.position(), object.rotation(), object.lossyScale());
}

void Collider::OnEnable() {
    if (body_ == kNoBody) {
        engine().physics().Add(*this);
    } else {
        engine().physics().SetEnabled(*this, true);
    }
}

void Collider::OnDisable() {
    if (body_ != kNoBody) {
        engine().physics().SetEnabled(*this, false);
    }
}

// Disabling keeps the body, so its removal waits until here.
void Collider::OnDestroy() {
    if (body_ != kNoBody) {
        engine().physics().Remove(*this);
    }
}

}  // namespace platform
