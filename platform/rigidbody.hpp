#pragma once
// Makes the collider on the same object a moving body: dynamic (flies under gravity and bounces,
// writing its pose back to the object) or kinematic (follows the pose the game sets). Add the
// Rigidbody before the Collider.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {

class Collider;

class Rigidbody : public Component {
  public:
    float mass = 1;

    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);

    void SetInitiallyKinematic(bool kinematic) { isKinematic_ = kinematic; }

  private:
    friend class PhysicsSystem;
    Collider* collider() const;

    bool isKinematic_ = false;
    Vec3 velocity_;
    Vec3 angularVelocity_;
};

}  // namespace platform
