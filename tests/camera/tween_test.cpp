/*
 * Checks the easing curves as plain functions, then runs tweens on a cube in a headless engine. A
 * tween is started through Tween, set up by chained calls and advanced by the engine's frames; its
 * handle can stop it or tell whether it is playing. The tests cover exact end values, a single
 * completion callback, stopping, destroyed targets, chaining and the choice of clock.
 */
#include "platform/tween/tween.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "camera_fixture.hpp"
#include "platform/tween/tween_system.hpp"

namespace kickrally::camera_test {
namespace {

using platform::Ease;
using platform::Easing;
using platform::SceneObject;
using platform::Tween;
using platform::TweenHandle;

// Easings at a few points of the standard curves.
struct EaseCase {
    std::string name;
    Ease ease;
    float t;
    float expected;
};
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, MatchesTheStandardCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// Some values worked out: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, InOutQuad at 0.75 is 1 - 2 *
// 0.25^2 = 0.875, and InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. The last two rows go outside 0 to
// 1, where the progress is clamped before the curve is applied.
INSTANTIATE_TEST_SUITE_P(
    Points, EasingTest,
    ::testing::Values(EaseCase{"LinearIsItsOwnProgress", Ease::Linear, 0.3f, 0.3f},
                      EaseCase{"InQuadHalfIsAQuarter", Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{"OutQuadHalfIsThreeQuarters", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"OutQuadQuarterIsSevenSixteenths", Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{"InOutQuadQuarterIsAnEighth", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"InOutQuadHalfIsAHalf", Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{"InOutQuadThreeQuartersIsSevenEighths", Ease::InOutQuad, 0.75f,
                               0.875f},
                      EaseCase{"OutQuartHalfIsFifteenSixteenths", Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{"InOutCubicQuarterIsASixteenth", Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{"OutSineHalfIsSinOfAnEighthTurn", Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{"ProgressBeyondTheEndIsClamped", Ease::InQuad, 1.5f, 1.0f},
                      EaseCase{"ProgressBeforeTheStartIsClamped", Ease::OutQuart, -0.5f, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(EasingEnds, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the eases must be consecutive from Linear to InOutSine; one
    // added after InOutSine is not visited until this bound is moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutSine); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-6f);
    }
}

// A cube at the origin, moved along x.
class TweenTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        cube = &engine().CreateObject("Cube");
    }

    TweenHandle MoveCube(float duration, Ease ease = Ease::Linear) {
        // Taken just before the tween is created, so that now() - start is its elapsed time.
        start = now();
        return Tween::Move(*cube, {10, 0, 0}, duration).SetEase(ease).OnComplete([this] {
            ++completions;
        });
    }

    SceneObject* cube = nullptr;
    float start = 0;
    int completions = 0;
};

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnTargetCallingBackOnce) {
    TweenHandle move = MoveCube(1, Ease::InQuad);
    engine().RunFor(0.5);
    // Divided by the duration given to MoveCube. Halfway, InQuad puts the cube at about 10 * 0.25
    // = 2.5 and not at 5.
    const float progress = (now() - start) / 1;
    EXPECT_NEAR(cube->position().x, 10 * progress * progress, 1e-3f);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(completions, 0);

    engine().RunFor(0.6);
    // Compared exactly: the last step must set the target itself, not a value interpolated close
    // to it.
    EXPECT_EQ(cube->position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(engine().tweens().PlayingCount(), 0u);
    // More frames after the end, to show that the finished tween is not completed again.
    engine().RunFor(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StoppedTweenLeavesTheObjectWhereItIsAndNeverCallsBack) {
    TweenHandle move = MoveCube(1);
    engine().RunFor(0.5);
    move.Stop();
    const Vec3 stoppedAt = cube->position();
    // Linear motion is near 5 after half a second; the lower bound leaves room for the frame steps
    // and proves that the tween had been running.
    EXPECT_GT(stoppedAt.x, 4.0f);
    EXPECT_FALSE(move.IsPlaying());

    engine().RunFor(1);
    EXPECT_EQ(cube->position(), stoppedAt);
    EXPECT_EQ(completions, 0);
    move.Stop();  // a second stop, after the tween is gone, is harmless
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsSilently) {
    TweenHandle move = MoveCube(1);
    engine().RunFor(0.2);
    engine().Destroy(*cube);
    engine().RunFor(1);  // the object is released meanwhile
    // The handle outlives both the object and the tween, and must still answer.
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine().tweens().PlayingCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // The second tween is added from the first one's completion, so the tween system has to accept
    // new tweens at that moment. Together they take 0.5 s, and the 0.7 s run leaves slack for
    // frame rounding.
    Tween::Move(*cube, {4, 0, 0}, 0.25f).OnComplete([this] {
        Tween::Move(*cube, {4, 3, 0}, 0.25f).OnComplete([this] { ++completions; });
    });
    engine().RunFor(0.7);
    EXPECT_EQ(cube->position(), (Vec3{4, 3, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RotateAndScaleEndExactlyOnTheirTargets) {
    const Quat turned = Quat::Euler(30, 90, 0);
    Tween::Rotate(*cube, turned, 0.5f).SetEase(Ease::OutQuart);
    Tween::Scale(*cube, {2, 3, 4}, 0.5f).SetEase(Ease::InOutQuad);
    engine().RunFor(0.25);
    // OutQuart has covered 15/16 of the turn at half time, which leaves about 6 of some 94
    // degrees, so the tween is shown to be still under way.
    EXPECT_GT(Quat::Angle(cube->rotation(), turned), 1.0f);
    engine().RunFor(0.3);
    ExpectSameRotation(cube->rotation(), turned);
    EXPECT_EQ(cube->localScale(), (Vec3{2, 3, 4}));
}

// Game time is the default clock; unscaled time ignores the time scale.
struct ClockCase {
    std::string name;
    float timeScale;
    bool unscaled;
    // A fraction of the path, not a distance: 0.5 means x is 5 after one second of frames.
    float progressAfterOneRealSecond;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, AdvancesOnItsClock) {
    const ClockCase& c = GetParam();
    // Set before the tween starts, so the whole run passes at one scale. At scale 0 the game clock
    // stands still, and only the unscaled tween reaches 10.
    engine().clock().SetTimeScale(c.timeScale);
    Tween::Move(*cube, {10, 0, 0}, 1).SetUnscaled(c.unscaled);
    engine().RunFor(1);
    EXPECT_NEAR(cube->position().x, 10 * c.progressAfterOneRealSecond, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenClockTest,
    ::testing::Values(ClockCase{"GameTimeIsHeldAtTimeScaleZero", 0, false, 0},
                      ClockCase{"GameTimeIsHalvedInSlowMotion", 0.5f, false, 0.5f},
                      ClockCase{"UnscaledTimeGoesOnAtTimeScaleZero", 0, true, 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kickrally::camera_test
