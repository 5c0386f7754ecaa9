// Court-plane helpers, the quadratic formula of the ball's flight, list helpers, and the smooth
// movement, rotation and time-scale routines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/extension_methods.hpp"
#include "tests/engine/engine_fixture.hpp"

using kickrally::ExtensionMethods;
using platform::Quat;
using platform::RoutineHandle;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

using engine_test::JournalTest;
using engine_test::Probe;

// Checks the stateless helpers by direct calls and the timed routines by running them on an
// engine. The plain tests compare results with values worked out by hand, and the random ones
// reseed a generator to show that a seed replays its outcome. The SmoothRoutines tests start a
// routine on a probe component, advance a counted number of frames and read the object or the time
// scale back. Frame counts assume sixty frames to a second, and final checks run a frame or more
// past the nominal end.
TEST(CourtPlane, DropsTheHeight) {
    EXPECT_EQ(ExtensionMethods::ToVector2XZ({1, 9, -3}), (Vec2{1, -3}));
    EXPECT_FLOAT_EQ(ExtensionMethods::DistanceOnPlane({3, 7, 4}, {0, -2, 0}), 5);
}

// The equation holds a, b and c in x, y and z; roots.x expects the root taken with plus the square
// root, and roots.y the one with minus. For {-10, 10, 5} the discriminant is 300, so x = (-10 +
// 17.32) / -20 = -0.366 and y = (-10 - 17.32) / -20 = 1.366. The order follows the sign of the
// square root, not size, so a negative a puts the larger root second.
struct QuadraticCase {
    const char* name;
    Vec3 equation;
    Vec2 roots;
};

class QuadraticFormula : public testing::TestWithParam<QuadraticCase> {};

TEST_P(QuadraticFormula, GivesThePlusRootThenTheMinusRoot) {
    const QuadraticCase& c = GetParam();
    Vec2 roots = ExtensionMethods::QuadraticFormula(c.equation);
    EXPECT_NEAR(roots.x, c.roots.x, 1e-3f);
    EXPECT_NEAR(roots.y, c.roots.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(ExtensionMethods, QuadraticFormula,
                         testing::Values(
                             // A ball under gravity: the later landing is the second root.
                             QuadraticCase{"FallingBall", {-10, 10, 5}, {-0.366f, 1.366f}},
                             QuadraticCase{"UpwardParabola", {1, -3, 2}, {2, 1}},
                             QuadraticCase{"DoubleRoot", {1, -4, 4}, {2, 2}}),
                         [](const auto& info) { return info.param.name; });

TEST(QuadraticFormulaWithoutRealRoots, GivesNonFiniteValuesForTheCallerToGuard) {
    // With a = 0 the division is by zero: the plus root becomes 0 / 0 and the minus root -4 / 0,
    // so the pair cannot be finite.
    Vec2 flat = ExtensionMethods::QuadraticFormula({0, 2, 1});
    // The discriminant is 1 - 200 = -199, whose square root is NaN, and that spreads to both
    // roots.
    Vec2 neverLands = ExtensionMethods::QuadraticFormula({-10, 1, -5});

    EXPECT_FALSE(std::isfinite(flat.x) && std::isfinite(flat.y));
    EXPECT_TRUE(std::isnan(neverLands.x));
    EXPECT_TRUE(std::isnan(neverLands.y));
}

TEST(ListHelpers, ShuffleReordersTheSameElementsAndASeedReplaysIt) {
    std::vector<int> order(20);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> first = order, second = order;

    ExtensionMethods::SeedShuffle(42);
    ExtensionMethods::Shuffle(first);
    ExtensionMethods::SeedShuffle(42);
    ExtensionMethods::Shuffle(second);

    EXPECT_EQ(first, second);
    EXPECT_NE(first, order);
    // Sorting must restore 0 to 19, which proves that no element was lost or duplicated.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, order);
    std::vector<int> empty, single{7};
    ExtensionMethods::Shuffle(empty);
    ExtensionMethods::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST(ListHelpers, GetRandomDrawsEveryElementFromTheEnginesGeneratorAndRefusesAnEmptyList) {
    const std::vector<std::string> courts{"Beach", "Park", "Roof"};
    platform::Random::Seed(7);
    std::vector<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        drawn.push_back(ExtensionMethods::GetRandom(courts));
    }
    // Going back to the same seed makes the next draw repeat the first of the sixty, which holds
    // only if GetRandom takes its numbers from platform::Random.
    platform::Random::Seed(7);

    EXPECT_EQ(ExtensionMethods::GetRandom(courts), drawn.front()) << "replayed by the seed";
    for (const std::string& court : courts) {
        EXPECT_THAT(drawn, testing::Contains(court));
    }
    EXPECT_THROW(ExtensionMethods::GetRandom(std::vector<int>{}), std::out_of_range);
}

class SmoothRoutines : public JournalTest {
  protected:
    SmoothRoutines() : mover(Create("Mover")), owner(AddProbe(mover, "mover")) {}

    // Must stay declared before owner: members are initialised in declaration order, and owner's
    // probe is added to mover.
    SceneObject& mover;
    Probe& owner;
};

TEST_F(SmoothRoutines, SmoothMovementOverZeroSecondsSetsTheExactTargetAtOnce) {
    mover.SetPosition({1, 2, 3});
    RoutineHandle handle =
        owner.StartRoutine(ExtensionMethods::SmoothMovement(&mover, {4, 0, -2}, 0));

    // No frame has run since the start, so the position must have been set inside StartRoutine
    // itself.
    EXPECT_EQ(mover.position(), (Vec3{4, 0, -2}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SmoothRoutines, SmoothMovementEasesInAndOutAndEndsExactlyOnTheTarget) {
    RoutineHandle handle =
        owner.StartRoutine(ExtensionMethods::SmoothMovement(&mover, {0, 0, 10}, 1));

    engine().RunFrames(15);  // f = 0.25: 3f^2 - 2f^3 = 0.15625
    EXPECT_NEAR(mover.position().z, 1.5625f, 1e-3f);
    engine().RunFrames(15);  // halfway in time is halfway in space
    EXPECT_NEAR(mover.position().z, 5, 1e-3f);
    // The frames now total 61, one more than the second needs, so rounding in the summed frame
    // times cannot leave the move unfinished.
    engine().RunFrames(31);
    EXPECT_EQ(mover.position(), (Vec3{0, 0, 10}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SmoothRoutines, SmoothRotationTurnsHalfwayAtHalfTimeAndEndsExactlyOnTheTarget) {
    const Quat target = Quat::Euler(0, 90, 0);
    (void)owner.StartRoutine(ExtensionMethods::SmoothRotation(&mover, target, 0.5f));

    engine().RunFrames(15);
    EXPECT_NEAR(Quat::Angle(mover.rotation(), Quat::Identity()), 45, 0.5f);
    engine().RunFrames(16);
    EXPECT_LT(Quat::Angle(mover.rotation(), target), 1e-3f);
}

TEST_F(SmoothRoutines, LerpTimeScaleRunsOnUnscaledTimeSoItCompletesWhileFrozen) {
    (void)owner.StartRoutine(ExtensionMethods::LerpTimeScale(0, 0.1f));
    engine().RunFrames(3);
    EXPECT_GT(platform::Time::timeScale(), 0);
    EXPECT_LT(platform::Time::timeScale(), 1);
    engine().RunFrames(5);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0);

    // The scale is 0 here, so scaled time stands still; 0.25 s is 15 unscaled frames, and the
    // sixteenth leaves room for rounding.
    RoutineHandle unfreeze = owner.StartRoutine(ExtensionMethods::LerpTimeScale(1, 0.25f));
    engine().RunFrames(16);

    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
    EXPECT_FALSE(unfreeze.IsRunning());
}

}  // namespace
