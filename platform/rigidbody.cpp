/*
 * Passes velocities to the physics body of the collider on the same object, and keeps the last
 * ones set for when there is no body. Setters write to both places, while getters prefer the
 * physics world, whose values are not copied back here.
 */
#include "platform/rigidbody.hpp"

#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/physics_system.hpp"

namespace platform {

// A collider that has no body counts as absent, so kNoBody never reaches the physics world.
Collider* Rigidbody::collider() const {
    Collider* c = GetComponent<Collider>();
    return c && c->body() != kNoBody ? c : nullptr;
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) {
        return;
    }
    isKinematic_ = kinematic;
    // The flag already holds the new kind when the physics system is told.
    engine().physics().OnKindChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    Collider* c = collider();
    return c ? engine().physics().world().Velocity(c->body()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (Collider* c = collider()) {
        engine().physics().world().SetVelocity(c->body(), velocity);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    Collider* c = collider();
    return c ? engine().physics().world().AngularVelocity(c->body()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (Collider* c = collider()) {
        engine().physics().world().SetAngularVelocity(c->body(), radiansPerSecond);
    }
}

}  // namespace platform
