#pragma once
// The rigid-body world of a match: ball, net, ground, the characters' capsules and the pick-up
// triggers, stepped at a fixed rate, reporting contacts as they begin. Bullet does the work but
// stays hidden behind this class.

#include <memory>
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace platform {

class PhysicsWorld {
  public:
    // 120 steps a second. Landing accuracy does not depend on the step (see SetVelocity); the
    // step bounds how late a contact is reported (one step, 8 ms) and how far a character or
    // a held ball moves between two collision checks.
    static constexpr float kDefaultFixedStep = 1.0f / 120.0f;
    // Bodies count as touching once their surfaces are this close. No contact force acts from
    // further away, so nothing bounces off anything without a contact being reported.
    static constexpr float kTouchDistance = 0.005f;

    // Throws std::invalid_argument unless fixedStep is a finite number of seconds above zero.
    explicit PhysicsWorld(float fixedStep = kDefaultFixedStep);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    float FixedStep() const;

    // Gravity() returns the new value at once; bodies feel it from the next Step().
    void SetGravity(Vec3 gravity);
    Vec3 Gravity() const;

    // Throws std::invalid_argument naming the field of a description that cannot be simulated.
    // A body added between steps takes part from the next Step().
    BodyId AddBody(const BodyDesc& desc);
    // Safe between steps and while walking through NewContacts(); the body never appears in a
    // later event. Removing a body twice is harmless.
    void RemoveBody(BodyId id);
    bool Contains(BodyId id) const;

    // The functions below throw std::out_of_range for an id that is not in the world.

    // Throws std::invalid_argument when a body without mass is made dynamic.
    void SetBodyKind(BodyId id, BodyKind kind);
    // A disabled collider touches nothing and reports nothing; a dynamic body still flies.
    // Switching it back on reports whatever it overlaps as new contacts.
    void SetEnabled(BodyId id, bool enabled);

    // Kinematic bodies are moved only this way; moving a dynamic body teleports it.
    void SetPose(BodyId id, Vec3 position, Quat rotation);
    Vec3 Position(BodyId id) const;
    Quat Rotation(BodyId id) const;

    // For a dynamic body, the velocity it leaves with: after n steps of free flight its centre
    // is at exactly p + v t + g t^2 / 2 with t = n * FixedStep(), and Velocity() reads v + g t.
    // A kinematic body's velocity is that of the poses the game set over the last step; a value
    // set here lasts until the next step, so a ball can be given its kick velocity just before
    // it is made dynamic. Static bodies ignore it.
    void SetVelocity(BodyId id, Vec3 velocity);
    Vec3 Velocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, Vec3 radiansPerSecond);
    Vec3 AngularVelocity(BodyId id) const;

    // Advances the world by one fixed step.
    void Step();
    // The pairs that began touching or overlapping during the last Step(), ordered by ids.
    const std::vector<ContactEvent>& NewContacts() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
