/*
 * Wraps a PhysicsWorld that starts with one ground body, and fills in a BodyDesc for each sort of
 * body the tests add. Each sort carries its own user tag (ground 100, ball 200, character 300,
 * trigger 400), which tests read back from events. The constructor adds the ground before anything
 * else, so tests expect it as the first body of its pairs.
 */
#pragma once
// A small court for the physics tests: a ground whose top is at y = 0, with ways to add the
// ball, characters and triggers and to step while collecting events.

#include <vector>

#include "platform/physics/physics_world.hpp"

namespace physics_test {

using platform::BodyDesc;
using platform::BodyId;
using platform::BodyKind;
using platform::ContactEvent;
using platform::PhysicsWorld;
using platform::ShapeDesc;
using platform::Vec3;

constexpr float kBallRadius = 0.14f;

class Court {
  public:
    // The ground's centre sinks by its half thickness, so the top stays at y = 0 for any
    // thickness: 0.05 gives a slab from -0.1 to 0.
    explicit Court(float fixedStep = PhysicsWorld::kDefaultFixedStep, float gravityY = -40,
                   float groundHalfThickness = 0.5f)
        : world(fixedStep) {
        world.SetGravity({0, gravityY, 0});
        BodyDesc desc;
        desc.shape = ShapeDesc::Box({50, groundHalfThickness, 50});
        desc.position = {0, -groundHalfThickness, 0};
        desc.user = 100;
        ground = world.AddBody(desc);
    }

    BodyId AddBall(Vec3 at, BodyKind kind, float restitution = 0.8f, float radius = kBallRadius) {
        BodyDesc desc;
        desc.shape = ShapeDesc::Sphere(radius);
        desc.kind = kind;
        desc.mass = 0.4f;
        desc.position = at;
        desc.restitution = restitution;
        desc.user = 200;
        return world.AddBody(desc);
    }

    // Takes the feet, but SetPose later needs the capsule's centre, 0.9 higher: feet at 0.05 mean
    // a pose at 0.95.
    BodyId AddCharacter(Vec3 feet, bool touchesStatic = true) {
        BodyDesc desc;
        desc.touchesStatic = touchesStatic;
        desc.shape = ShapeDesc::Capsule(0.3f, 1.8f);
        desc.kind = BodyKind::Kinematic;
        desc.position = feet + Vec3{0, 0.9f, 0};
        desc.user = 300;
        return world.AddBody(desc);
    }

    BodyId AddTrigger(Vec3 at, Vec3 halfExtents) {
        BodyDesc desc;
        desc.shape = ShapeDesc::Box(halfExtents);
        desc.trigger = true;
        desc.position = at;
        desc.user = 400;
        return world.AddBody(desc);
    }

    // Steps and returns every event of those steps.
    std::vector<ContactEvent> Run(int steps) {
        std::vector<ContactEvent> all;
        for (int i = 0; i < steps; ++i) {
            world.Step();
            // Collected after each step, before the next one brings its own events. Both calls
            // must give the same list for the iterators to match.
            all.insert(all.end(), world.NewContacts().begin(), world.NewContacts().end());
        }
        return all;
    }

    // Counts the pair in either order, so callers need not know which id is lower.
    static int CountPair(const std::vector<ContactEvent>& events, BodyId x, BodyId y) {
        int count = 0;
        for (const ContactEvent& e : events) {
            count += (e.a == x && e.b == y) || (e.a == y && e.b == x);
        }
        return count;
    }

    static bool Involves(const std::vector<ContactEvent>& events, BodyId body) {
        for (const ContactEvent& e : events) {
            if (e.a == body || e.b == body) {
                return true;
            }
        }
        return false;
    }

    PhysicsWorld world;
    BodyId ground;
};

}  // namespace physics_test
