#pragma once
// Drives the physics world from the frame loop: at each fixed step it moves kinematic and static
// bodies to their objects' poses, steps the world, writes dynamic bodies' poses back, and tells
// the components of both objects about each contact that began.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class Collider;
class Rigidbody;

class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return *world_; }

    void FixedStep() override;

    // Called by colliders and rigidbodies.
    void Add(Collider& collider);
    void SetEnabled(Collider& collider, bool enabled);
    void Remove(Collider& collider);
    void OnKindChanged(Rigidbody& body);

  private:
    struct Entry {
        WeakRef<Collider> collider;
        Vec3 lastPosition;
        Quat lastRotation;
        BodyKind kind = BodyKind::Static;  // as KindOf last found it
        // The object's world revision and the collider's centre at the last look: while both
        // hold, the body is where the object is.
        std::uint64_t seenRevision = ~std::uint64_t{0};
        Vec3 seenCenter;
    };

    BodyKind KindOf(const Collider& collider) const;
    // Finds every body's kind again when a component came or went since the last look: a
    // rigidbody may have been added to or removed from a collider's object.
    void RefreshKinds();
    void PushPoses();
    void PullPoses();
    void Deliver(const ContactEvent& contact);
    // Where the entry of a body is, or would go.
    std::vector<std::pair<BodyId, Entry>>::iterator Place(BodyId id);
    Entry* FindEntry(BodyId id);
    Entry& EntryFor(BodyId id);  // made if there is none

    std::unique_ptr<PhysicsWorld> world_;
    // In the order of the ids: a match has a dozen bodies, walked twice a step.
    std::vector<std::pair<BodyId, Entry>> bodies_;
    std::uint64_t kindsAt_ = ~std::uint64_t{0};  // the engine's component list version then
};

}  // namespace platform
