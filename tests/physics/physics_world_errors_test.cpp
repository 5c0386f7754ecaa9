/*
 * Checks how PhysicsWorld refuses bad input: the type of exception, the names its message must
 * carry, and that a refused call leaves the body as it was. A table of descriptions, each a valid
 * ball spoiled in one place, runs through a single parameterised test. The tests after it cover
 * body ids, velocities, kind changes and the step length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tests/physics/court.hpp"

namespace physics_test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

struct BadDesc {
    const char* name;
    BodyDesc desc;
    // Text that the exception's message must contain, written as the path of the member within the
    // description.
    const char* field;
};

// The valid starting point for the table, so that a rejection can only come from the change made
// to it.
BodyDesc Ball() {
    BodyDesc desc;
    desc.shape = ShapeDesc::Sphere(kBallRadius);
    desc.kind = BodyKind::Dynamic;
    return desc;
}

// Takes the description by value, so each table row edits its own copy and can be written as one
// expression.
BodyDesc With(BodyDesc desc, auto change) {
    change(desc);
    return desc;
}

// A capsule's height includes its round ends: a radius of 0.5 needs at least 1, so 0.8 is refused
// under the height, not the radius.
const BadDesc kBadDescs[] = {
    {"ZeroRadiusSphere", With(Ball(), [](BodyDesc& d) { d.shape.radius = 0; }), "shape.radius"},
    {"NanRadiusSphere", With(Ball(), [](BodyDesc& d) { d.shape.radius = NAN; }), "shape.radius"},
    {"FlatBox",
     With(Ball(),
          [](BodyDesc& d) {
              d.shape = ShapeDesc::Box({1, 0, 1});
          }),
     "shape.halfExtents.y"},
    {"CapsuleShorterThanItsCaps",
     With(Ball(), [](BodyDesc& d) { d.shape = ShapeDesc::Capsule(0.5f, 0.8f); }), "shape.height"},
    {"CylinderWithoutHeight",
     With(Ball(), [](BodyDesc& d) { d.shape = ShapeDesc::Cylinder(0.5f, -1); }), "shape.height"},
    {"DynamicWithoutMass", With(Ball(), [](BodyDesc& d) { d.mass = 0; }), "mass"},
    {"NegativeRestitution", With(Ball(), [](BodyDesc& d) { d.restitution = -0.1f; }),
     "restitution"},
    {"InfiniteFriction", With(Ball(), [](BodyDesc& d) { d.friction = INFINITY; }), "friction"},
    {"PositionNotFinite", With(Ball(), [](BodyDesc& d) { d.position.x = NAN; }), "position"},
};

class BadBodyDesc : public testing::TestWithParam<BadDesc> {};

TEST_P(BadBodyDesc, IsRejectedNamingTheField) {
    PhysicsWorld world;
    try {
        world.AddBody(GetParam().desc);
        // Reached only if AddBody returns; an exception of another type escapes the handler and
        // fails the test too.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr("AddBody"), HasSubstr(GetParam().field)));
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, BadBodyDesc, testing::ValuesIn(kBadDescs),
                         [](const testing::TestParamInfo<BadDesc>& info) {
                             return info.param.name;
                         });

TEST(BadInput, StaticBodyWithoutMassIsFineUntilMadeDynamic) {
    Court court;
    BodyDesc desc = Ball();
    desc.kind = BodyKind::Kinematic;
    desc.mass = 0;
    desc.position = {0, 1, 0};
    BodyId ball = court.world.AddBody(desc);
    EXPECT_THROW(court.world.SetBodyKind(ball, BodyKind::Dynamic), std::invalid_argument);
    // Under gravity a ball that had become dynamic despite the exception would fall during these
    // steps.
    court.Run(30);
    EXPECT_EQ(court.world.Position(ball), (Vec3{0, 1, 0})) << "should still be kinematic";
}

TEST(BadInput, UnknownBodyIsReportedWithItsId) {
    PhysicsWorld world;
    try {
        world.SetPose(42, {}, {});
        FAIL() << "accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr("SetPose"), HasSubstr("42")));
    }
    EXPECT_THROW(world.Velocity(platform::kNoBody), std::out_of_range);
    // Removing an unknown body is allowed, unlike posing it or asking for its velocity.
    EXPECT_NO_THROW(world.RemoveBody(42));
}

TEST(BadInput, NonFiniteVelocityIsRejectedAndTheBallKeepsFlying) {
    Court court;
    BodyId ball = court.AddBall({0, 2, 0}, BodyKind::Dynamic);
    court.world.SetVelocity(ball, {1, 2, 3});
    EXPECT_THROW(court.world.SetVelocity(ball, {NAN, 0, 0}), std::invalid_argument);
    // No step lies between the two calls, so the first velocity must read back exactly.
    EXPECT_EQ(court.world.Velocity(ball), (Vec3{1, 2, 3}));
}

TEST(BadInput, StepMustBeAPositiveNumberOfSeconds) {
    EXPECT_THROW(PhysicsWorld(0.0f), std::invalid_argument);
    EXPECT_THROW(PhysicsWorld(-1.0f / 60), std::invalid_argument);
    EXPECT_THROW(PhysicsWorld(NAN), std::invalid_argument);
}

}  // namespace
}  // namespace physics_test
