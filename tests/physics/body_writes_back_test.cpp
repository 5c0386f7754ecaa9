// A flying body puts its object where it is after every step, whether the object is at the top
// of its scene or under a moved, turned and scaled parent, with the collider's centre off the
// object's origin; and the object is not put back on the body in turn.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/collider.hpp"
#include "platform/physics_system.hpp"
#include "platform/rigidbody.hpp"
#include "tests/support/engine_test.hpp"

namespace physics_test {
namespace {

using platform::Collider;
using platform::Quat;
using platform::SceneObject;
using platform::ShapeDesc;
using platform::Vec3;

struct Placement {
    const char* name;
    bool underParent;
};

class BodyWritesBack : public test_support::EngineTest,
                       public ::testing::WithParamInterface<Placement> {};

TEST_P(BodyWritesBack, ObjectFollowsTheFlyingBody) {
    SceneObject* parent = nullptr;
    if (GetParam().underParent) {
        parent = &engine().CreateObject("Holder");
        parent->SetPosition({2, 1, -3});
        parent->SetRotation(Quat::Euler(0, 30, 0));
        parent->SetLocalScale({2, 2, 2});
    }
    SceneObject& ball = engine().CreateObject("Ball", parent);
    ball.SetPosition({0, 20, 0});
    auto& body = ball.AddComponent<platform::Rigidbody>();
    auto& collider = ball.AddComponentWith<Collider>([](Collider& c) {
        c.shape = ShapeDesc::Sphere(0.1f);
        c.center = {0.05f, 0, 0.1f};
    });
    body.SetVelocity({3, 5, -2});
    body.SetAngularVelocity({4, 0, 6});

    platform::PhysicsWorld& world = engine().physics().world();
    Vec3 last = collider.WorldCenter();
    for (int frame = 0; frame < 40; ++frame) {
        engine().RunFrames(1);
        const Vec3 center = collider.WorldCenter();
        const Vec3 atBody = world.Position(collider.body());
        EXPECT_NEAR(center.x, atBody.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(center.y, atBody.y, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(center.z, atBody.z, 1e-4f) << "frame " << frame;
        const Quat turn = world.Rotation(collider.body());
        const Quat held = ball.rotation();
        const float dot = turn.x * held.x + turn.y * held.y + turn.z * held.z + turn.w * held.w;
        EXPECT_NEAR(std::fabs(dot), 1, 1e-4f) << "frame " << frame;
        // Still flying: every frame takes it further.
        EXPECT_GT((center - last).SqrMagnitude(), 1e-4f) << "frame " << frame;
        last = center;
    }
}

const Placement kPlacements[] = {{"AtTheTop", false}, {"UnderAParent", true}};

INSTANTIATE_TEST_SUITE_P(Placements, BodyWritesBack, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
