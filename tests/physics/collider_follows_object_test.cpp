// A collider goes where its object is whenever the game moves the object, a parent of it, or
// the collider's centre, and a pick-up moved onto a still ball reports the overlap.

#include <gtest/gtest.h>

#include "platform/collider.hpp"
#include "platform/component.hpp"
#include "platform/rigidbody.hpp"
#include "tests/support/engine_test.hpp"

namespace physics_test {
namespace {

using platform::Collider;
using platform::SceneObject;
using platform::ShapeDesc;
using platform::Vec3;

// Put on the coin only. Because it counts calls, a test can tell one enter from a repeat on a
// later step.
class CountsEnters : public platform::Component {
  public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

class ColliderFollowsObject : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& ball = engine().CreateObject("Ball");
        ball.SetPosition({0, 1, 0});
        // Kinematic, so the ball stays at (0, 1, 0) instead of falling during the frames below.
        ball.AddComponentWith<platform::Rigidbody>(
            [](platform::Rigidbody& r) { r.SetInitiallyKinematic(true); });
        ball.AddComponentWith<Collider>([](Collider& c) { c.shape = ShapeDesc::Sphere(0.2f); });
        holder = &engine().CreateObject("Holder");
        coin = &engine().CreateObject("Coin", holder);
        coin->SetLocalPosition({5, 1, 0});
        coinCollider = &coin->AddComponentWith<Collider>([](Collider& c) {
            c.shape = ShapeDesc::Sphere(0.3f);
            c.isTrigger = true;
        });
        counter = &coin->AddComponent<CountsEnters>();
        // Lets both bodies stand still for a while before a test moves one. The coin is 5 away and
        // the radii add up to 0.5, so no enter is due yet.
        engine().RunFrames(30);
        ASSERT_EQ(counter->enters, 0);
    }

    SceneObject* holder = nullptr;
    SceneObject* coin = nullptr;
    Collider* coinCollider = nullptr;
    CountsEnters* counter = nullptr;
};

TEST_F(ColliderFollowsObject, ItsParentMovedOntoTheBall) {
    // The coin's local (5, 1, 0) now lands at (0, 1, 0) in the world, although nothing was set on
    // the coin itself.
    holder->SetPosition({-5, 0, 0});
    engine().RunFrames(2);
    EXPECT_EQ(counter->enters, 1);
}

TEST_F(ColliderFollowsObject, ItsCentreMovedOntoTheBall) {
    // The object stays at x = 5; the offset of -5 alone brings the sphere to x = 0.
    coinCollider->center = {-5, 0, 0};
    engine().RunFrames(2);
    EXPECT_EQ(counter->enters, 1);
}

}  // namespace
}  // namespace physics_test
