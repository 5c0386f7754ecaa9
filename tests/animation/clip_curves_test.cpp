/*
 * Checks how the curves of a playing state pose the named objects below the animated one. The
 * fixture builds a small hierarchy, a test starts a state by trigger or Play, and the pose is
 * compared after a known number of 1/8 s frames. Clips last one second, so each frame is an eighth
 * of the clip and the expected poses follow from the keys by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

using platform::Quat;
using platform::Vec3;

// Juggle carries the fake ball up and down once; Dive turns the body a quarter turn between a
// quarter and three quarters of its clip; Lost moves a child the object does not have.
constexpr std::string_view kMachine = R"({
  "parameters": [{"name": "go", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Juggle", "length": 1, "curves": [{"object": "FakeBall", "keys": [
      {"time": 0, "position": [0, 1, 0]},
      {"time": 0.5, "position": [0, 3, 1]},
      {"time": 1, "position": [0, 0.5, 0]}]}]},
    {"name": "Dive", "length": 1, "loop": true, "curves": [{"object": "Body", "keys": [
      {"time": 0.25, "rotation": [0, 0, 0]},
      {"time": 0.75, "rotation": [0, 90, 0]}]}]},
    {"name": "Lost", "length": 1, "curves": [{"object": "Nobody", "keys": [
      {"time": 0, "position": [0, 0, 0]}]}]}
  ],
  "transitions": [
    {"from": "any", "to": "Juggle", "when": ["go"]},
    {"from": "Juggle", "to": "Idle", "exitTime": 1}
  ]
})";

MATCHER_P(Near, expected, "") {
    return platform::Vec3::Distance(arg, expected) < 1e-4f;
}

// The angle between two rotations is compared, not their components, since a quaternion and its
// negative are the same turn.
MATCHER_P(TurnedLike, expected, "") {
    return Quat::Angle(arg, expected) < 0.01f;
}

class ClipCurves : public AnimatorTest {
  protected:
    ClipCurves() {
        // FakeBall sits two levels down, below Model, while Body is a direct child, so the lookup
        // by name has to search deeper than the first level.
        platform::SceneObject& model = engine().CreateObject("Model", object);
        fakeBall = &engine().CreateObject("FakeBall", &model);
        body = &engine().CreateObject("Body", object);
        Use(kMachine);
    }

    platform::SceneObject* fakeBall = nullptr;
    platform::SceneObject* body = nullptr;
};

TEST_F(ClipCurves, MoveTheNamedChildInAStraightLineBetweenKeys) {
    animator->SetTrigger("go");
    Frames(1);
    EXPECT_THAT(fakeBall->localPosition(), Near(Vec3{0, 1, 0})) << "placed as the state starts";
    Frames(1);
    // An eighth of a second is a quarter of the way to the key at 0.5: y = 1 + 0.25 * 2 and z =
    // 0.25. Five frames later, at 0.75 s, the ball is halfway between the last two keys.
    EXPECT_THAT(fakeBall->localPosition(), Near(Vec3{0, 1.5f, 0.25f}));
    Frames(5);
    EXPECT_THAT(fakeBall->localPosition(), Near(Vec3{0, 1.75f, 0.5f}));
}

TEST_F(ClipCurves, ChildKeepsTheLastPoseWhenTheStateIsLeft) {
    animator->SetTrigger("go");
    // One frame enters Juggle and eight play it out. The other three run in Idle, which has no
    // curves and so leaves the ball at its last key.
    Frames(12);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_THAT(fakeBall->localPosition(), Near(Vec3{0, 0.5f, 0}));
}

TEST_F(ClipCurves, RotationTurnsEvenlyAndHoldsOutsideItsKeys) {
    animator->Play("Dive");
    // The frames stop at 0.125 s, before the first key, then at 0.5 s, halfway between the keys,
    // and at 0.875 s, after the last one.
    Frames(1);
    EXPECT_THAT(body->localRotation(), TurnedLike(Quat::Identity()));
    Frames(3);
    EXPECT_THAT(body->localRotation(), TurnedLike(Quat::Euler(0, 45, 0)));
    Frames(3);
    EXPECT_THAT(body->localRotation(), TurnedLike(Quat::Euler(0, 90, 0)));
    EXPECT_THAT(body->localPosition(), Near(Vec3{})) << "a rotation curve leaves the position";
}

TEST_F(ClipCurves, FollowTheHierarchyAsItChanges) {
    animator->Play("Dive");
    Frames(3);
    engine().Destroy(*body);
    platform::SceneObject& fresh = engine().CreateObject("Body", object);
    Frames(1);
    EXPECT_THAT(fresh.localRotation(), TurnedLike(Quat::Euler(0, 45, 0))) << "a new Body";
    // Only the names change hands here, with no object destroyed, so a target found once cannot
    // simply be kept. At 0.625 s the turn is 0.375 / 0.5 * 90 = 67.5 degrees.
    fresh.name = "Old body";
    platform::SceneObject& renamed = engine().CreateObject("Stand-in");
    renamed.SetParent(object);
    renamed.name = "Body";
    Frames(1);
    EXPECT_THAT(renamed.localRotation(), TurnedLike(Quat::Euler(0, 67.5f, 0))) << "renamed Body";
    EXPECT_THAT(fresh.localRotation(), TurnedLike(Quat::Euler(0, 45, 0))) << "left alone";
}

TEST_F(ClipCurves, MissingChildWarnsOnce) {
    animator->Play("Lost");
    // The clip is still playing after five frames, so the missing object must not be reported
    // again each frame.
    Frames(5);
    EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("\"Nobody\"")));
}

}  // namespace
}  // namespace animation_test
