// Scene objects: the hierarchy, local and world transforms, and Euler angles.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine_test.hpp"

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

using test_support::EngineTest;

// Builds small trees of scene objects through the fixture's Create, changes a parent, a flag or a
// pose at one level, and checks what the other levels report. Vector results go through
// ExpectNear, which allows a small error per component; rotations go through ExpectSameRotation,
// which turns two axes and hands them to ExpectNear. The Euler tables need no scene: they apply
// Quat::Euler to vectors, or read its angles back and rebuild the rotation from them.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Two rotations are the same when they carry the axes to the same places (q and -q are one
// rotation); 1.5e-3 is under a tenth of a degree.
void ExpectSameRotation(Quat actual, Quat expected) {
    // Two axes are enough: once forward and up are placed, a rotation has no freedom left for the
    // third.
    ExpectNear(actual * Vec3::Forward(), expected * Vec3::Forward(), 1.5e-3f);
    ExpectNear(actual * Vec3::Up(), expected * Vec3::Up(), 1.5e-3f);
}

using SceneObjectHierarchy = EngineTest;

TEST_F(SceneObjectHierarchy, ParentingListsTheChildAndFindsDescendantsByName) {
    SceneObject& court = Create("Court");
    SceneObject& net = Create("Net", &court);
    SceneObject& post = Create("Post", &net);

    EXPECT_EQ(net.parent(), &court);
    ASSERT_EQ(court.children().size(), 1u);
    EXPECT_EQ(court.FindChild("Net"), &net);
    EXPECT_EQ(court.FindChild("Post"), nullptr) << "FindChild looks at direct children only";
    EXPECT_EQ(court.FindDescendant("Post"), &post);
    // Post sits two levels down, so Root has to climb past Net to the object without a parent.
    EXPECT_EQ(&post.Root(), &court);
}

TEST_F(SceneObjectHierarchy, ReparentingMovesTheChildBetweenParents) {
    SceneObject& left = Create("Left");
    SceneObject& right = Create("Right");
    SceneObject& ball = Create("Ball", &left);

    ball.SetParent(&right);

    // A move has to change both lists; an entry left behind here would make Ball a child of two
    // parents.
    EXPECT_TRUE(left.children().empty());
    EXPECT_EQ(right.FindChild("Ball"), &ball);
    // A null parent turns Ball into a root object: it leaves Right's list but lives on.
    ball.SetParent(nullptr);
    EXPECT_EQ(ball.parent(), nullptr);
    EXPECT_TRUE(right.children().empty());
}

TEST_F(SceneObjectHierarchy, AnInactiveParentMakesItsChildrenInactiveInTheHierarchy) {
    SceneObject& parent = Create("Parent");
    SceneObject& child = Create("Child", &parent);

    // This changes the parent's own flag alone. The child keeps its flag, and its activity in the
    // hierarchy is that flag combined with the objects above, so switching the parent back on
    // revives the child without touching it.
    parent.SetActive(false);

    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(engine().Find("Child"), nullptr) << "a scene search sees active objects only";
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(SceneObjectHierarchy, ActivityFollowsReparentingUnderAnInactiveParentAndBack) {
    SceneObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    SceneObject& shown = Create("Shown");
    SceneObject& child = Create("Child", &shown);
    SceneObject& grandchild = Create("Grandchild", &child);

    // Grandchild is not reparented itself; its activity has to follow because Child now hangs
    // under the inactive Hidden.
    child.SetParent(&hidden);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.SetParent(&shown);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    engine().Destroy(child);
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "a destroyed object is not active";
}

TEST_F(SceneObjectHierarchy, DestroyingAParentDestroysItsChildren) {
    SceneObject& parent = Create("Parent");
    SceneObject& child = Create("Child", &parent);

    engine().Destroy(parent);

    // Checked before a frame has run: destruction marks the whole subtree at once, and the name
    // search skips it from then on. After the frame the test asks the engine by name and no longer
    // uses the references.
    EXPECT_TRUE(child.destroyed());
    EXPECT_EQ(engine().Find("Child"), nullptr);
    engine().Frame();
    EXPECT_EQ(engine().Find("Parent"), nullptr);
}

using SceneObjectTransform = EngineTest;

TEST_F(SceneObjectTransform, WorldValuesComposeThroughTheParents) {
    SceneObject& parent = Create("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = Create("Child", &parent);
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns
    // to (2, 0, 0) and moves by 10 to (12, 0, 0).
    child.SetLocalPosition({0, 0, 1});

    // The parent turns its forward (+z) to +x and doubles lengths.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectSameRotation(child.rotation(), Quat::Euler(0, 90, 0));
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.forward(), {1, 0, 0});
}

// World values are kept between queries; each of these changes must reach the grandchild even
// after it was read.
TEST_F(SceneObjectTransform, KeptWorldValuesFollowEveryChangeAboveAfterARead) {
    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture and receive both objects
        // as arguments, even where one of them goes unused.
        void (*apply)(SceneObject& parent, SceneObject& other);
    };
    const Change changes[] = {
        {"parent moved",
         [](SceneObject& p, SceneObject&) {
             p.SetLocalPosition({0, 5, 0});
         }},
        {"parent turned",
         [](SceneObject& p, SceneObject&) { p.SetLocalRotation(Quat::Euler(0, 90, 0)); }},
        {"parent scaled",
         [](SceneObject& p, SceneObject&) {
             p.SetLocalScale({3, 3, 3});
         }},
        {"parent placed in world",
         [](SceneObject& p, SceneObject&) {
             p.SetPosition({1, 1, 1});
         }},
        {"parent reparented", [](SceneObject& p, SceneObject& o) { p.SetParent(&o, false); }},
    };
    for (const Change& change : changes) {
        // Objects of earlier rounds stay in the scene under the same names. That does no harm,
        // since the test holds references and does not search by name.
        SceneObject& other = Create("Other");
        // Placed away from the origin so that the reparented case moves something: with false the
        // parent keeps its local zero, lands at (-7, 0, 0), and the grandchild must follow to (-7,
        // 0, 2).
        other.SetLocalPosition({-7, 0, 0});
        SceneObject& parent = Create("Parent");
        SceneObject& child = Create("Child", &parent);
        child.SetLocalPosition({0, 0, 1});
        SceneObject& grandchild = Create("Grandchild", &child);
        grandchild.SetLocalPosition({0, 0, 1});
        // This read matters beyond its check: it makes the grandchild keep a world position.
        // Without it the later query would work the value out afresh and pass even if the change
        // had not reached this level.
        ExpectNear(grandchild.position(), {0, 0, 2});

        change.apply(parent, other);

        // Child and grandchild have no turn or scale of their own, so their offsets simply add up
        // to (0, 0, 2) in the parent's space. Turning the parent by 90 takes that to (2, 0, 0);
        // scaling it by 3 gives (0, 0, 6).
        Vec3 expected = parent.TransformPoint(child.localPosition() + Vec3{0, 0, 1});
        SCOPED_TRACE(change.what);
        ExpectNear(grandchild.position(), expected);
        ExpectSameRotation(grandchild.rotation(), parent.rotation());
        ExpectNear(grandchild.lossyScale(), parent.lossyScale());
    }
}

TEST_F(SceneObjectTransform, SettingTheWorldPositionUnderAParentSolvesTheLocalOne) {
    SceneObject& parent = Create("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quat::Euler(30, 45, 60));
    // A different scale on each axis, together with a turn about all three, shows up an inverse
    // that undoes the steps in the wrong order.
    parent.SetLocalScale({2, 1, 0.5f});
    SceneObject& child = Create("Child", &parent);

    child.SetPosition({-4, 5, 6});
    // Set after the position on purpose: turning the child about its own origin must not disturb
    // the place just solved for.
    child.SetRotation(Quat::Euler(10, 20, 30));

    ExpectNear(child.position(), {-4, 5, 6});
    ExpectSameRotation(child.rotation(), Quat::Euler(10, 20, 30));
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({7, 8, 9})), {7, 8, 9});
}

TEST_F(SceneObjectTransform, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    SceneObject& parent = Create("Parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    SceneObject& kept = Create("Kept");
    kept.SetLocalPosition({1, 2, 3});
    SceneObject& moved = Create("Moved");
    moved.SetLocalPosition({1, 2, 3});

    // Keeping the world pose means solving a new local one: (1, 2, 3) less the parent's 5 is (-4,
    // 2, 3), which turned back by 90 about y is (-3, 2, -4). Moved keeps its local (1, 2, 3)
    // instead and lands at (8, 2, -1).
    kept.SetParent(&parent, true);
    moved.SetParent(&parent, false);

    ExpectNear(kept.position(), {1, 2, 3});
    ExpectNear(moved.localPosition(), {1, 2, 3});
    ExpectNear(moved.position(), parent.TransformPoint({1, 2, 3}));
}

TEST_F(SceneObjectTransform, LookAtTurnsTheForwardAxisToTheTarget) {
    SceneObject& camera = Create("Camera");
    camera.SetPosition({0, 5, -10});

    camera.LookAt({0, 5, 0});
    ExpectNear(camera.forward(), {0, 0, 1});
    // Both targets are at the camera's own height, so looking at them needs yaw alone and up stays
    // exactly vertical.
    camera.LookAt({10, 5, -10});
    ExpectNear(camera.forward(), {1, 0, 0});
    ExpectNear(camera.up(), {0, 1, 0});
}

// Euler angles in degrees: z first, then x, then y.
struct EulerCase {
    // Becomes the test's name, so it must be unique within its table and hold only letters, digits
    // and underscores.
    const char* name;
    // x is the pitch, y the yaw and z the roll.
    Vec3 degrees;
    Vec3 local;
    Vec3 expected;
};

class EulerRotation : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRotation, TurnsVectorsInTheOrderZThenXThenY) {
    const EulerCase& c = GetParam();
    ExpectNear(Quat::Euler(c.degrees) * c.local, c.expected);
}

// The first three cases turn about one axis and pin down its sign; the last three combine two,
// where another order gives another vector. In PitchBeforeYaw, forward pitched by 45 is (0,
// -0.7071, 0.7071), and the yaw of 90 then carries its z part to x.
INSTANTIATE_TEST_SUITE_P(
    Quat, EulerRotation,
    testing::Values(EulerCase{"YawTurnsForwardToRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                    EulerCase{"PitchTurnsForwardDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                    EulerCase{"RollTurnsRightUp", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                    // Rolled first, so yaw no longer moves the vector (y first would give -z).
                    EulerCase{"RollBeforeYaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                    // Pitched first, so the yaw turns the lowered forward about y.
                    EulerCase{"PitchBeforeYaw", {45, 90, 0}, {0, 0, 1}, {0.7071f, -0.7071f, 0}},
                    // Rolled first, so the pitch turns the raised right about x.
                    EulerCase{"RollBeforePitch", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

struct RoundTripCase {
    const char* name;
    Vec3 degrees;
    // Kept apart from the input because several sets of angles make the same rotation: a pitch of
    // 120 comes back as 180 - 120 = 60 with half turns about y and z.
    Vec3 expected;  // as EulerAngles reports them, each in 0..360
};

class EulerAnglesRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(EulerAnglesRoundTrip, ReadsBackTheAnglesThatMadeTheRotation) {
    const RoundTripCase& c = GetParam();
    Quat q = Quat::Euler(c.degrees);
    // The comparison does not wrap, so a zero read back as 359.99 would fail here although the
    // rotation is the same.
    ExpectNear(q.EulerAngles(), c.expected, 0.05f);
    ExpectSameRotation(Quat::Euler(q.EulerAngles()), q);
}

INSTANTIATE_TEST_SUITE_P(
    Quat, EulerAnglesRoundTrip,
    testing::Values(RoundTripCase{"AllThreeAxes", {30, 45, 60}, {30, 45, 60}},
                    RoundTripCase{"NegativeAnglesWrapInto0To360", {-10, -20, -30}, {350, 340, 330}},
                    RoundTripCase{"Identity", {0, 0, 0}, {0, 0, 0}},
                    RoundTripCase{"LargeYaw", {0, 270, 0}, {0, 270, 0}},
                    RoundTripCase{
                        "PitchBeyond90IsReadTheOtherWayRound", {120, 0, 0}, {60, 180, 180}}),
    [](const auto& info) { return info.param.name; });

// At a pitch of 90 either way, yaw and roll turn about the same line and cannot be told apart, so
// the angles themselves are not compared, just the rotation they rebuild.
TEST(EulerAnglesGimbal, AtAndNearStraightUpOrDownStillRebuildsTheSameRotation) {
    // A step of 0.125 is exact in binary, so the loop hits 90 itself as well as both sides of it.
    for (float pitch = 88.5f; pitch <= 91.5f; pitch += 0.125f) {
        for (Vec3 degrees : {Vec3{pitch, 30, 20}, Vec3{-pitch, 200, 75}}) {
            Quat q = Quat::Euler(degrees);
            SCOPED_TRACE(testing::Message() << "pitch " << degrees.x);
            ExpectSameRotation(Quat::Euler(q.EulerAngles()), q);
        }
    }
}

TEST_F(SceneObjectTransform, EulerAnglesOfAnObjectAreInDegreesLocalAndWorld) {
    SceneObject& parent = Create("Parent");
    parent.SetEulerAngles({0, 90, 0});
    SceneObject& child = Create("Child", &parent);

    child.SetLocalEulerAngles({0, 30, 0});

    ExpectNear(child.localEulerAngles(), {0, 30, 0}, 0.01f);
    // The world yaw is the plain sum 90 + 30 because both objects turn about y; angles about
    // different axes would not add like this.
    ExpectNear(child.eulerAngles(), {0, 120, 0}, 0.01f);
}

}  // namespace
