// The bonus ball's kick: where a swipe aims, the pull onto a nearby barrel, the lob over the
// near rim, and the guard for an aim no lob over the rim can reach.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "bonus/pong_ball.hpp"
#include "bonus/pong_controller.hpp"
#include "platform/log.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

using platform::SceneObject;

// With the default game data the cases below expect a court 7.5 wide and 8 deep whose near edge is
// at z 0.5.
const Rect2 kCourt = PongController::GetCourt(GameData{});
constexpr Vec3 kSpot{0.4f, 0.15f, -3};

class BallKick : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ball = &engine().CreateObject("Ball").AddComponentWith<PongBall>([](PongBall& b) {
            // The expected numbers below rest on these three: the height to clear at the rim
            // point, how far before the target that point lies, and the distance within which an
            // aim is pulled.
            b.barrelHeight = 0.9f;
            b.barrelWidth = 1.6f;
            b.threshHold = 2;
        });
    }
    SceneObject* Barrel(Vec3 at) {
        SceneObject& barrel = engine().CreateObject("Barrel");
        barrel.SetPosition(at);
        return &barrel;
    }
    // The ball's height above the kicking spot's height at a horizontal distance from it.
    static float HeightAt(Vec3 velocity, float gravity, float distance) {
        // The flight time is the distance over the horizontal speed, so a velocity straight up
        // would divide by zero. Gravity is passed as a negative number.
        float horizontal = std::hypot(velocity.x, velocity.z);
        float t = distance / horizontal;
        return velocity.y * t + 0.5f * gravity * t * t;
    }

    PongBall* ball = nullptr;
};

struct AimCase {
    const char* name;
    Vec2 swipe;
    Vec3 target;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const AimCase& c, std::ostream* out) {
    *out << c.name;
}

class SwipeAim : public BallKick, public testing::WithParamInterface<AimCase> {};

TEST_P(SwipeAim, LandsWhereTheSwipePoints) {
    Vec3 target = ball->AimedTarget(kSpot, GetParam().swipe, {}, kCourt);
    EXPECT_NEAR(target.x, GetParam().target.x, 1e-5f);
    EXPECT_EQ(target.y, 0);
    EXPECT_NEAR(target.z, GetParam().target.z, 1e-5f);
}

// A swipe x of 0.5 means straight ahead of the ball and y runs from the near edge to the far one.
// For {1.2, 1.5}, x is 0.4 + 0.7 * 7.5 = 5.65 and z is 0.5 + 1.5 * 8 = 12.5.
INSTANTIATE_TEST_SUITE_P(
    PongBall, SwipeAim,
    testing::Values(AimCase{"StraightAheadToTheFarEdge", {0.5f, 1}, {0.4f, 0, 8.5f}},
                    AimCase{"NearEdgeHalfACourtLeftOfTheBall", {0, 0}, {0.4f - 3.75f, 0, 0.5f}},
                    AimCase{"BeyondTheCourtIsNotClamped", {1.2f, 1.5f}, {0.4f + 5.25f, 0, 12.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallKick, AnAimCloserThanTheThresholdIsPulledJustBeyondTheBarrel) {
    // The swipe alone would land at x 0.4, z 0.5 + 3.5 = 4. The barrel is 1.9 to the side of that,
    // just under the threshold of 2.
    SceneObject* near = Barrel({1.9f + 0.4f, 0, 4});
    Vec3 target = ball->AimedTarget(kSpot, {0.5f, 3.5f / 8}, {near}, kCourt);
    EXPECT_NEAR(target.x, 2.3f, 1e-5f);
    EXPECT_NEAR(target.z, 5, 1e-5f) << "one unit beyond the barrel's centre";
}

TEST_F(BallKick, AnAimAtTheThresholdIsLeftAlone) {
    // Exactly 2 from the aim: the pull needs a distance below the threshold, not equal to it.
    SceneObject* barrel = Barrel({2.0f + 0.4f, 0, 4});
    Vec3 target = ball->AimedTarget(kSpot, {0.5f, 3.5f / 8}, {barrel}, kCourt);
    EXPECT_NEAR(target.x, 0.4f, 1e-5f);
    EXPECT_NEAR(target.z, 4, 1e-5f);
}

TEST_F(BallKick, OfTwoBarrelsEquallyNearTheEarlierInTheListWins) {
    // Both are 1 from the aim at x 0.4, so swapping the list must swap the winner; a later barrel
    // has to be strictly nearer to replace an earlier one.
    SceneObject* left = Barrel({0.4f - 1, 0, 4});
    SceneObject* right = Barrel({0.4f + 1, 0, 4});
    EXPECT_NEAR(ball->AimedTarget(kSpot, {0.5f, 3.5f / 8}, {left, right}, kCourt).x, -0.6f, 1e-5f);
    EXPECT_NEAR(ball->AimedTarget(kSpot, {0.5f, 3.5f / 8}, {right, left}, kCourt).x, 1.4f, 1e-5f);
}

TEST_F(BallKick, TheLobClearsTheRimPointAndComesBackDownAtTheTarget) {
    const float gravity = -20;
    for (Vec3 target : {Vec3{0.4f, 0, 5}, Vec3{3, 0, 9}, Vec3{-2, 0, 2}}) {
        Vec3 v = ball->ShotVelocity(kSpot, 0.3f, target, gravity);
        // The rim point lies before the target along z, not along the line of flight. For the
        // target {3, 0, 9} it is about 10.72 from the spot and the target about 12.28, and the lob
        // is checked at those distances.
        Vec3 rim{target.x, 0, target.z - 1.6f};
        float r = std::hypot(target.x - kSpot.x, target.z - kSpot.z);
        float d = std::hypot(rim.x - kSpot.x, rim.z - kSpot.z);
        // 0.9 + 0.3 - 0.5 * 0.15 = 1.125 above the kicking spot's height.
        EXPECT_NEAR(HeightAt(v, gravity, d), 0.9f + 0.3f - 0.5f * kSpot.y, 1e-3f);
        EXPECT_NEAR(HeightAt(v, gravity, r), 0, 1e-3f);
        EXPECT_NEAR(std::atan2(v.x, v.z), std::atan2(target.x - kSpot.x, target.z - kSpot.z), 1e-4f)
            << "it flies straight at the target";
    }
}

struct NoLobCase {
    const char* name;
    Vec3 target;
};

void PrintTo(const NoLobCase& c, std::ostream* out) {
    *out << c.name;
}

class AimWithoutALob : public BallKick, public testing::WithParamInterface<NoLobCase> {};

// Where the rim point is not between the ball and the target the formula has no real solution;
// the kick must still be a finite lob that comes down at the target.
TEST_P(AimWithoutALob, IsKickedAsAFiniteLobAtFortyFiveDegrees) {
    std::vector<std::string> warnings;
    auto id = platform::Log::Subscribe(
        [&](const std::string& line, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Warning) {
                warnings.push_back(line);
            }
        });
    Vec3 v = ball->ShotVelocity(kSpot, 0.3f, GetParam().target, -20);
    // Unsubscribed right after the kick, since the callback writes to a local vector.
    platform::Log::Unsubscribe(id);

    EXPECT_TRUE(v.IsFinite());
    EXPECT_GT(v.y, 0);
    float r = std::hypot(GetParam().target.x - kSpot.x, GetParam().target.z - kSpot.z);
    // With the target on the kicking spot there is no direction to fly in and HeightAt would
    // divide by zero, so that case is held only to a finite, upward kick.
    if (r > 0.01f) {
        EXPECT_NEAR(v.y, std::hypot(v.x, v.z), 1e-3f) << "45 degrees";
        EXPECT_NEAR(HeightAt(v, -20, r), 0, 1e-3f);
    }
    EXPECT_EQ(warnings.size(), 1u);
}

// A lob over the rim needs the rim point nearer than the target, but not at the ball. The rim
// point is 1.6 before the target, so a target 0.8 ahead puts it 0.8 behind, at an equal distance;
// 1.6 ahead puts it at distance 0; 3 behind puts it 4.6 behind, farther than the target.
INSTANTIATE_TEST_SUITE_P(
    PongBall, AimWithoutALob,
    testing::Values(NoLobCase{"TargetOnTheKickingSpot", {kSpot.x, 0, kSpot.z}},
                    NoLobCase{"RimAsFarBehindAsTheTargetIsAhead", {kSpot.x, 0, kSpot.z + 0.8f}},
                    NoLobCase{"RimPointExactlyUnderTheBall", {kSpot.x, 0, kSpot.z + 1.6f}},
                    NoLobCase{"TargetBehindTheBall", {kSpot.x, 0, kSpot.z - 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kickrally
