/*
 * Holds the world's ball flight against the closed formulas of a parabola. AimVelocity turns a
 * Launch into a velocity, PredictLanding turns that into the expected Landing, and the simulated
 * ball must touch the ground close to it in time and place. Further cases compare single steps,
 * check how kinematic balls measure their velocity from their poses, and send balls at full speed
 * against thin boxes, which they must not pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "tests/physics/court.hpp"

namespace physics_test {
namespace {

// A kick as the game aims it: from `height`, to land `distance` away along `headingDeg` after
// `flightTime` seconds, under gravity `gravityY`.
struct Launch {
    const char* name;
    float gravityY;
    // Height of the ball's centre, not of its underside.
    float height;
    float flightTime;
    float distance;
    // 0 points along +x and 90 along +z.
    float headingDeg;
};

// Where and when an ideal parabola brings the ball's centre down to its radius above the ground.
struct Landing {
    double time;
    double x;
    double z;
};

// Solves height + vy * t + gravityY * t * t / 2 = kBallRadius for vy; the level speed is just
// distance over time. MidRallyShot gives vy = (0.14 - 0.8 + 12.8) / 0.8 = 15.175 and a level speed
// of 8 / 0.8 = 10.
Vec3 AimVelocity(const Launch& launch) {
    double t = launch.flightTime;
    double heading = launch.headingDeg * 3.14159265358979 / 180;
    double speed = launch.distance / t;
    double vy = (kBallRadius - launch.height - launch.gravityY * t * t / 2) / t;
    return {float(speed * std::cos(heading)), float(vy), float(speed * std::sin(heading))};
}

// Solved from the launch velocity alone, as the game's landing marker is.
Landing PredictLanding(const Launch& launch, Vec3 v) {
    double g = launch.gravityY;
    double drop = launch.height - kBallRadius;
    // Gravity is negative, so taking the root with a minus gives the later, positive time. For
    // MidRallyShot that is (-15.175 - 16.825) / -40 = 0.8, the flight time aimed for; the other
    // root, about -0.04, lies before the kick. The square root is real as long as the ball starts
    // no lower than its radius.
    double t = (-v.y - std::sqrt(double(v.y) * v.y - 2 * g * drop)) / g;
    return {t, v.x * t, v.z * t};
}

// The names become part of the test names, so they must be unique and free of spaces. The last
// entry's 0.75 seconds is a whole number of steps at every rate tested (45, 90 and 180), so its
// landing falls right on a step's edge.
const Launch kLaunches[] = {
    {"ServeLowGravityLongFlight", -20, 1.0f, 1.5f, 12, 90},
    {"ServeHighGravity", -80, 1.0f, 0.65f, 8, 90},
    {"SmashFromHighAtFullSpeed", -20, 3.0f, 0.4f, 11.5f, -90},
    {"SmashSteepHighGravity", -80, 3.0f, 0.4f, 4, 80},
    {"FlatDriveFromKneeHeight", -20, 0.3f, 0.4f, 11.8f, 0},
    {"FlatDriveHighGravity", -80, 0.3f, 0.4f, 10, 45},
    {"LobStraightUpLowGravity", -20, 0.3f, 1.5f, 0, 0},
    {"LobStraightUpHighGravity", -35, 0.3f, 1.5f, 0.5f, 0},
    {"HighLobAcrossCourt", -35, 1.0f, 1.4f, 14, 60},
    {"MidRallyShot", -40, 0.8f, 0.8f, 8, 100},
    {"MidRallyShotOtherWay", -40, 0.8f, 0.8f, 8, -80},
    {"DiagonalCrossShot", -50, 1.5f, 0.7f, 12, 135},
    {"DiagonalCrossShotBack", -50, 1.5f, 0.7f, 12, -45},
    {"DropShotJustOverNet", -60, 2.0f, 0.5f, 3, 90},
    {"DinkFromHeadHeight", -30, 1.8f, 0.6f, 2, 30},
    {"LongFastLowGravity", -20, 0.5f, 0.9f, 24, 10},
    {"LongFastHighGravity", -65, 0.5f, 0.6f, 13, 170},
    {"VolleyFromWaist", -45, 1.0f, 0.55f, 9, 200},
    {"HeaderFromThree", -25, 3.0f, 1.1f, 15, 250},
    {"BicycleKickDown", -70, 2.5f, 0.45f, 8, 300},
    {"ShortFlightHighLaunch", -75, 2.8f, 0.42f, 6, 15},
    {"LongFlightHighLaunch", -22, 2.8f, 1.45f, 20, 330},
    {"FlightTimeAtStepBoundary", -40, 1.0f, 0.75f, 7.5f, 0},
};

using LaunchAtRate = std::tuple<Launch, int>;

class FirstGroundContact : public testing::TestWithParam<LaunchAtRate> {};

TEST_P(FirstGroundContact, MatchesTheAnalyticLandingWithinMarkerTolerance) {
    const auto& [launch, stepsPerSecond] = GetParam();
    const float dt = 1.0f / stepsPerSecond;
    Court court(dt, launch.gravityY);
    BodyId ball = court.AddBall({0, launch.height, 0}, BodyKind::Kinematic);
    court.world.Step();  // held at the feet for a step, then kicked
    Vec3 v = AimVelocity(launch);
    ASSERT_LE(v.Magnitude(), 30.01f) << "launch faster than the game kicks";
    court.world.SetBodyKind(ball, BodyKind::Dynamic);
    court.world.SetVelocity(ball, v);
    Landing expected = PredictLanding(launch, v);

    int steps = 0;
    // The step that lands ends the loop before the count inside goes up, so it is added after the
    // loop. The limit is two seconds of steps, while the longest flight takes 1.5.
    while (Court::CountPair(court.Run(1), ball, court.ground) == 0) {
        ASSERT_LT(++steps, 2 * stepsPerSecond) << "the ball never landed";
    }
    ++steps;
    Vec3 at = court.world.Position(ball);
    // Contact is only noticed on whole steps, so the time cannot match exactly. At 60 steps per
    // second one step is 0.017, and the tolerance stays under two.
    EXPECT_NEAR(steps * dt, expected.time, 0.03);
    EXPECT_LE(std::hypot(at.x - expected.x, at.z - expected.z), 0.1);
}

INSTANTIATE_TEST_SUITE_P(GameLaunches, FirstGroundContact,
                         testing::Combine(testing::ValuesIn(kLaunches),
                                          testing::Values(60, 120, 240)),
                         [](const testing::TestParamInfo<LaunchAtRate>& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "Hz";
                         });

TEST(Flight, VelocityReadsBackAsSetAndPositionsLieOnTheParabola) {
    Court court(PhysicsWorld::kDefaultFixedStep, -50);
    const Vec3 start{1, 2, 3};
    const Vec3 v{4, 12, -5};
    BodyId ball = court.AddBall(start, BodyKind::Dynamic);
    EXPECT_EQ(court.world.Velocity(ball), Vec3{}) << "a new body starts at rest";
    court.world.SetVelocity(ball, v);
    EXPECT_EQ(court.world.Velocity(ball), v);
    for (int n = 1; n <= 40; ++n) {
        court.world.Step();
        float t = n * court.world.FixedStep();
        // The position must include the half t squared term exactly. Adding the new speed times
        // the step each time would put the ball off by 50 * t * step / 2, growing as it flies.
        Vec3 expected = start + v * t + Vec3{0, -50, 0} * (t * t / 2);
        ASSERT_NEAR(court.world.Position(ball).y, expected.y, 1e-4f) << "step " << n;
        ASSERT_NEAR(court.world.Position(ball).x, expected.x, 1e-4f);
        ASSERT_NEAR(court.world.Velocity(ball).y, v.y - 50 * t, 1e-3f);
        ASSERT_NEAR(court.world.Velocity(ball).z, v.z, 1e-5f);
    }
}

TEST(Flight, GravityChangeLeavesVelocityAloneUntilTheNextStep) {
    Court court(PhysicsWorld::kDefaultFixedStep, -20);
    BodyId ball = court.AddBall({0, 5, 0}, BodyKind::Dynamic);
    court.world.SetVelocity(ball, {0, 10, 0});
    court.Run(12);
    const Vec3 p0 = court.world.Position(ball);
    const Vec3 v0 = court.world.Velocity(ball);

    court.world.SetGravity({0, -70, 0});
    EXPECT_EQ(court.world.Gravity(), (Vec3{0, -70, 0}));
    EXPECT_EQ(court.world.Velocity(ball), v0);
    EXPECT_EQ(court.world.Position(ball), p0);

    const float dt = court.world.FixedStep();
    for (int n = 1; n <= 20; ++n) {
        court.world.Step();
        float t = n * dt;
        ASSERT_NEAR(court.world.Velocity(ball).y, v0.y - 70 * t, 1e-3f) << "step " << n;
        // 35 is half the new gravity of 70; time and start are counted from the change, not from
        // the launch.
        ASSERT_NEAR(court.world.Position(ball).y, p0.y + v0.y * t - 35 * t * t, 1e-4f);
    }
}

TEST(Flight, KinematicBallFollowsItsPosesAndReportsTheirVelocity) {
    Court court;
    BodyId ball = court.AddBall({0, 1, 0}, BodyKind::Kinematic);
    const float dt = court.world.FixedStep();
    for (int n = 1; n <= 10; ++n) {
        court.world.SetPose(ball, {0.05f * n, 1, 0}, {});
        court.world.Step();
        EXPECT_NEAR(court.world.Position(ball).x, 0.05f * n, 1e-6f);
        EXPECT_NEAR(court.world.Position(ball).y, 1, 1e-6f);
        // Nothing sets a velocity here: the world derives it from the distance between two poses
        // over one step.
        EXPECT_NEAR(court.world.Velocity(ball).x, 0.05f / dt, 1e-2f);
    }
}

TEST(Flight, KinematicBallStandingStillForLongMeasuresItsNextMoveAndKeepsAVelocitySet) {
    Court court;
    BodyId ball = court.AddBall({0, 1, 0}, BodyKind::Kinematic);
    const float dt = court.world.FixedStep();
    court.Run(20);
    EXPECT_EQ(court.world.Velocity(ball), Vec3{});
    // A velocity set on a still body lasts until the next step, which measures the poses again.
    court.world.SetVelocity(ball, {4, 0, 0});
    EXPECT_EQ(court.world.Velocity(ball), (Vec3{4, 0, 0}));
    court.Run(1);
    EXPECT_EQ(court.world.Velocity(ball), Vec3{});
    court.Run(20);
    // After standing still, one move of 0.1 must be measured over a single step, not over the
    // whole wait, and the step after it must read zero again.
    court.world.SetPose(ball, {0.1f, 1, 0}, {});
    court.Run(1);
    EXPECT_NEAR(court.world.Velocity(ball).x, 0.1f / dt, 1e-2f);
    court.Run(1);
    EXPECT_NEAR(court.world.Velocity(ball).x, 0, 1e-6f);
}

TEST(Flight, BallLyingOnTheGroundForLongStillAnswersAKick) {
    Court court;
    BodyId ball = court.AddBall({0, kBallRadius, 0}, BodyKind::Dynamic, 0.0f);
    // Bullet puts bodies that rest for long to sleep, and a sleeping body does not move. The
    // velocity set after these 600 steps must take effect all the same.
    court.Run(600);
    court.world.SetVelocity(ball, {0, 8, 0});
    court.Run(12);
    EXPECT_GT(court.world.Position(ball).y, 0.5f);
}

TEST(Flight, BallCaughtBackToKinematicStopsFlying) {
    Court court;
    BodyId ball = court.AddBall({0, 2, 0}, BodyKind::Dynamic);
    court.world.SetVelocity(ball, {3, 5, 0});
    court.Run(10);
    court.world.SetBodyKind(ball, BodyKind::Kinematic);
    const Vec3 caught = court.world.Position(ball);
    court.Run(30);
    // Exact equality: neither gravity nor the speed from before the catch may move the ball any
    // further.
    EXPECT_EQ(court.world.Position(ball), caught);
    EXPECT_EQ(court.world.Velocity(ball), Vec3{});
}

// Ball at 30 units/s against a 0.1 thick box; `phase` shifts where in a step the ball arrives.
struct ThinWallCase {
    const char* name;
    Vec3 velocity;
    float phase;
};

class ThinWall : public testing::TestWithParam<ThinWallCase> {};

// Gravity is off, so the ball flies straight at the net. The net's near face is at x = -0.05, so
// the ball's centre may come no further than -0.19, with 0.01 of slack. Being checked after every
// step, a ball that got through and was pushed back later would fail too.
TEST_P(ThinWall, BallAtFullSpeedBouncesOffTheNetWithoutPassingThrough) {
    const ThinWallCase& c = GetParam();
    Court court(PhysicsWorld::kDefaultFixedStep, 0);
    BodyDesc net;
    net.shape = ShapeDesc::Box({0.05f, 3, 5});
    net.position = {0, 2, 0};
    BodyId netId = court.world.AddBody(net);
    // The distance of one step at full speed. Starting further back by a fraction of it changes
    // how far from the net the last step before the hit begins.
    const float travel = 30 * court.world.FixedStep();
    BodyId ball = court.AddBall(Vec3{-2 - c.phase * travel, 2, 0}, BodyKind::Dynamic);
    court.world.SetVelocity(ball, c.velocity);
    int hits = 0;
    for (int i = 0; i < 60; ++i) {
        hits += Court::CountPair(court.Run(1), ball, netId);
        ASSERT_LT(court.world.Position(ball).x, -0.05f - kBallRadius + 0.01f) << "step " << i;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_LT(court.world.Velocity(ball).x, 0) << "the ball should bounce back";
}

INSTANTIATE_TEST_SUITE_P(
    FullSpeed, ThinWall,
    testing::Values(ThinWallCase{"StraightOnStepStart", {30, 0, 0}, 0.0f},
                    ThinWallCase{"StraightOnQuarterStep", {30, 0, 0}, 0.25f},
                    ThinWallCase{"StraightOnHalfStep", {30, 0, 0}, 0.5f},
                    ThinWallCase{"StraightOnThreeQuarterStep", {30, 0, 0}, 0.75f},
                    ThinWallCase{"SlantedAcross", {25, 0, 16.5f}, 0.4f},
                    ThinWallCase{"RisingSteeply", {21, 21, 0}, 0.6f}),
    [](const testing::TestParamInfo<ThinWallCase>& info) { return info.param.name; });

// The floor is only 0.1 thick, from y = -0.1 to 0. Each phase gets its own court, with the start
// raised by part of a step's travel. The ball may bounce, as its restitution is 0.8, but its
// centre must never sink more than 0.01 below its resting height, and just one landing may be
// reported in the 30 steps.
TEST(ThinGround, BallDroppedAtFullSpeedStopsOnTopOfAThinFloor) {
    for (float phase : {0.0f, 0.3f, 0.6f, 0.9f}) {
        Court court(PhysicsWorld::kDefaultFixedStep, -20, 0.05f);
        const float travel = 30 * court.world.FixedStep();
        BodyId ball = court.AddBall({0, 1.5f + phase * travel, 0}, BodyKind::Dynamic);
        court.world.SetVelocity(ball, {0, -30, 0});
        int landings = 0;
        for (int i = 0; i < 30; ++i) {
            landings += Court::CountPair(court.Run(1), ball, court.ground);
            ASSERT_GT(court.world.Position(ball).y, kBallRadius - 0.01f) << "phase " << phase;
        }
        EXPECT_EQ(landings, 1) << "phase " << phase;
    }
}

}  // namespace
}  // namespace physics_test
