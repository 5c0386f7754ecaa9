/*
 * Checks the ball's flight in two ways: the velocity formulas are called directly with chosen
 * settings, and whole kicks are played by the engine. In the played tests a serve trigger comes
 * first, then a side's hit event makes the kick. Two delegates write what the kick announced and
 * where the ball came down into `landing`, which the tests compare. That record is kept for the
 * whole test, so one that plays several shots and needs each landing has to reset it.
 */
#include <cmath>
#include <vector>

#include "match_fixture.hpp"
#include "platform/collider.hpp"
#include "platform/physics_settings.hpp"

namespace kickrally::testing {
namespace {

using platform::Physics;

// What one kick announced and where and when the ball first came down.
struct Landing {
    Vec3 predicted;
    float predictedTime = 0;
    bool inside = false;
    bool willHitNet = false;
    // Counts every report, while `landed` and `landedAfter` keep the first one only.
    int groundHits = 0;
    Vec3 landed;
    float landedAfter = 0;
};

class BallFlightTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        GlobalManager::onBallCalculatedPosition += calculated_;
        GlobalManager::onBallHitGround += hitGround_;
    }

    // The events outlive the test object and both delegates capture `this`, so they must be
    // removed before it goes away. The order mirrors SetUp: own subscriptions first, then the base
    // fixture.
    void TearDown() override {
        GlobalManager::onBallCalculatedPosition -= calculated_;
        GlobalManager::onBallHitGround -= hitGround_;
        MatchFixture::TearDown();
    }

    void ServeFrom(Character side) {
        if (side == Character::Player) {
            GlobalManager::putPlayerToServe.Trigger();
        } else {
            GlobalManager::putEnemyToServe.Trigger();
        }
        // Lets a frame pass, so that a kick is not raised in the same frame as the serve.
        engine().Frame();
    }

    void Kick(Character side, Vec2 aim) {
        // Taken before the event is raised and from the fixed clock, the same one `landedAfter` is
        // measured with.
        kickTime_ = engine().clock().fixedTime();
        if (side == Character::Player) {
            GlobalManager::onPlayerHitBall.Trigger(aim, 1);
        } else {
            GlobalManager::onEnemyHitBall.Raise(aim, 1);
        }
    }

    void PlayFor(float seconds) { engine().RunFor(seconds); }

    Landing landing;

  private:
    float kickTime_ = 0;
    // Kept as a member because the same delegate is needed twice, to subscribe and to unsubscribe.
    Delegate<void(BallBehaviour*, Vec3, Vec3, float, bool, bool)> calculated_ =
        Delegate<void(BallBehaviour*, Vec3, Vec3, float, bool, bool)>::FromFunction(
            [this](BallBehaviour*, Vec3 at, Vec3, float t, bool inside, bool net) {
                landing.predicted = at;
                landing.predictedTime = t;
                landing.inside = inside;
                landing.willHitNet = net;
            });
    Delegate<void(BallBehaviour*)> hitGround_ =
        Delegate<void(BallBehaviour*)>::FromFunction([this](BallBehaviour* b) {
            // The old count is 0 only for the first report, so later ones raise the count without
            // overwriting the landing.
            if (landing.groundHits++ == 0) {
                landing.landed = b->gameObject().position();
                landing.landedAfter = engine().clock().fixedTime() - kickTime_;
            }
        });
};

// The worked example's setting: the net at the origin, 1.2 high, a ball of scale 0.5.
constexpr BallBehaviour::FlightSetting kExampleSetting{{0, 0, 0}, 1.2f, 0.5f, false};

TEST_F(BallFlightTest, WorkedExampleFromBelowAndAboveTheClearanceHeight) {
    const Rect2 court = MatchManager::courtBounds;
    // From height 1, a z velocity of about 12.5 covers the 10.8 to the aim in 0.866 s. By then the
    // height is 1 + 7.66 * 0.866 - 10 * 0.866², about 0.13, just above the ground.
    Vec3 low = BallBehaviour::CalculateBallVelocity({0, 1, -6}, {0.5f, 0.8f}, -20, court, true,
                                                    kExampleSetting);
    EXPECT_NEAR(low.x, 0, 1e-4);
    EXPECT_NEAR(low.y, 7.66, 0.01);
    EXPECT_NEAR(low.z, 12.5, 0.05);
    EXPECT_NEAR(10.8f / low.z, 0.866, 0.002);

    // From height 3 the flight takes one second: 10.8 is covered at 10.8 a second, and 3 + 7 - 10
    // brings the height to 0.
    Vec3 high = BallBehaviour::CalculateBallVelocity({0, 3, -6}, {0.5f, 0.8f}, -20, court, true,
                                                     kExampleSetting);
    EXPECT_NEAR(high.x, 0, 1e-4);
    EXPECT_NEAR(high.y, 7, 1e-4);
    EXPECT_NEAR(high.z, 10.8, 1e-4);
}

// The flight is computed from the setting it is given, not from the ball of the scene.
TEST_F(BallFlightTest, FlightFollowsTheSettingItIsGiven) {
    const Rect2 court = MatchManager::courtBounds;
    // Start, aim and gravity are fixed, so a difference in the returned upward speed comes from
    // the setting alone.
    auto lift = [&](BallBehaviour::FlightSetting setting) {
        return BallBehaviour::CalculateBallVelocity({0, 1, -6}, {0.5f, 0.8f}, -20, court, true,
                                                    setting)
            .y;
    };
    BallBehaviour::FlightSetting higherNet = kExampleSetting;
    higherNet.netHeight = 2.0f;
    BallBehaviour::FlightSetting biggerBall = kExampleSetting;
    biggerBall.ballScale = 1.0f;
    BallBehaviour::FlightSetting special = kExampleSetting;
    special.specialKick = true;
    EXPECT_GT(lift(higherNet), lift(kExampleSetting) + 1) << "a higher net, a higher arc";
    EXPECT_GT(lift(biggerBall), lift(kExampleSetting) + 0.5f) << "a bigger ball clears more";
    EXPECT_LT(lift(special), lift(kExampleSetting)) << "the special kick starts higher";
    // Changes the scene's ball after the comparisons; the example's 7.66 must come out as before.
    ball->netHeight = 5;
    EXPECT_NEAR(lift(kExampleSetting), 7.66, 0.01) << "the scene's ball is not read";
}

TEST_F(BallFlightTest, NetBandIncludesBothEdges) {
    struct Case {
        float aimY;
        bool net;
    };
    // 0.4 and 0.6 themselves count as net, and 0.39 and 0.61 lie just outside. Both the ball's own
    // flag and the announced one are checked.
    for (Case c : {Case{0.39f, false}, Case{0.4f, true}, Case{0.5f, true}, Case{0.6f, true},
                   Case{0.61f, false}}) {
        ServeFrom(Character::Player);
        Kick(Character::Player, {0.5f, c.aimY});
        EXPECT_EQ(ball->willHitNet, c.net) << "aim y " << c.aimY;
        EXPECT_EQ(landing.willHitNet, c.net) << "aim y " << c.aimY;
    }
}

TEST_F(BallFlightTest, GravityRampsFromBaseToMaximumOverHitsToSpecial) {
    // Served once only, since the ramp grows with the kicks of one rally.
    ServeFrom(Character::Player);
    const int n = match_scene::kHitsToSpecial;
    // Kick 0 expects the base gravity, kick n the maximum, and kick n + 1 shows that it goes no
    // further. Halfway there, gravity is midway between the two. The sides alternate, each aiming
    // at the other's half.
    for (int kick = 0; kick <= n + 1; ++kick) {
        Kick(kick % 2 ? Character::Oponnent : Character::Player, {0.5f, kick % 2 ? 0.2f : 0.8f});
        float k = std::min(1.0f, static_cast<float>(kick) / n);
        float expected = gameData.gravity + (gameData.maxBallGravity - gameData.gravity) * k;
        EXPECT_NEAR(Physics::gravity().y, expected, 1e-4) << "kick " << kick;
    }
}

TEST_F(BallFlightTest, StrikeFactorAndStrengthUpgradeScaleOnlyTheUsersGravity) {
    ServeFrom(Character::Player);
    MatchManager::currentAttackGravityModifier = 1.5f;
    // The middle component is the one at work here: 0.2 makes the player's gravity 1.2 times as
    // strong, on top of the factor 1.5. The opponent's kick below keeps the 1.5 but not the 1.2.
    ball->UpgradeSetup({0, 0.2f, 0});
    Kick(Character::Player, {0.5f, 0.8f});
    EXPECT_NEAR(Physics::gravity().y, gameData.gravity * 1.5f * 1.2f, 1e-4);
    ServeFrom(Character::Oponnent);
    Kick(Character::Oponnent, {0.5f, 0.2f});
    EXPECT_NEAR(Physics::gravity().y, gameData.gravity * 1.5f, 1e-4);
}

TEST_F(BallFlightTest, CourtContactWithinTheGraceAfterAKickDoesNotEndTheRally) {
    ServeFrom(Character::Player);
    Kick(Character::Player, {0.5f, 0.8f});
    platform::SceneObject* ground = engine().Find("Ground");
    // A contact built by hand, so the test picks its moment instead of waiting for the ball to
    // fall.
    platform::Collision touch{ground->GetComponent<platform::Collider>(), ground, {}};
    engine().RunFor(0.1);
    ball->OnCollisionEnter(touch);
    EXPECT_EQ(landing.groundHits, 0);
    // Now 0.25 s after the kick. The contact at 0.1 s was ignored and this one counts, so the
    // grace ends somewhere between the two.
    engine().RunFor(0.15);
    ball->OnCollisionEnter(touch);
    EXPECT_EQ(landing.groundHits, 1);
}

TEST_F(BallFlightTest, ARallyEndsOnceWhateverTheBouncesAfterIt) {
    ServeFrom(Character::Player);
    Kick(Character::Player, {0.5f, 0.9f});
    // Long enough for the ball to land and bounce on, and the count must still be 1.
    PlayFor(4);
    EXPECT_EQ(landing.groundHits, 1);
    EXPECT_FALSE(ball->canMakePoint);
}

TEST_F(BallFlightTest, ABallPushedFarAwayEndsTheRallyOnce) {
    ServeFrom(Character::Player);
    Kick(Character::Player, {0.5f, 0.9f});
    PlayFor(0.3f);
    // High above the court the ball touches nothing, so the report within the next 0.1 s comes
    // from its distance. The recorded position, more than 30 from the origin, confirms that.
    ball->gameObject().SetPosition({0, 45, 0});
    PlayFor(0.1f);
    EXPECT_EQ(landing.groundHits, 1);
    EXPECT_GT(landing.landed.Magnitude(), 30);
    // Time for the ball to fall back; whatever it touches then must not end the rally again.
    PlayFor(4);
    EXPECT_EQ(landing.groundHits, 1);
}

TEST(CourtBoundsRule, MinimumEdgesAreInsideAndMaximumEdgesOutside) {
    const Rect2 court(-3.75f, -8, 7.5f, 16);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // With x from -3.75 to 3.75, -3.75 is in, 3.7499 is in and 3.75 is out. The edges are exact in
    // binary floating point, so the comparison has no rounding to blur it.
    for (Case c : {Case{{-3.75f, 0}, true}, Case{{3.75f, 0}, false}, Case{{0, -8}, true},
                   Case{{0, 8}, false}, Case{{3.7499f, 7.9999f}, true}}) {
        EXPECT_EQ(court.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
}

// The landing marker is only worth showing if the ball really comes down there.
TEST_F(BallFlightTest, RealFlightsLandWhereAndWhenTheKickPredicted) {
    struct Shot {
        Character side;
        Vec2 aim;
    };
    std::vector<Shot> shots;
    // Twenty player shots and nine opponent shots, some of the player's aimed beyond the court.
    // All y values stay clear of the net band from 0.4 to 0.6, because a ball meant for the net
    // would not reach its aim.
    for (float x : {-0.15f, 0.2f, 0.5f, 0.8f, 1.15f}) {
        for (float y : {0.625f, 0.75f, 0.9f, 1.1f}) {
            shots.push_back({Character::Player, {x, y}});
        }
    }
    for (float x : {0.05f, 0.5f, 0.95f}) {
        for (float y : {0.02f, 0.2f, 0.35f}) {
            shots.push_back({Character::Oponnent, {x, y}});
        }
    }
    float worstDistance = 0, worstTime = 0;
    for (const Shot& shot : shots) {
        // Without the reset the count would carry over, and the first landing of the next shot
        // would not be recorded.
        landing = {};
        ServeFrom(shot.side);
        Kick(shot.side, shot.aim);
        PlayFor(3);
        // Stops the test, since without exactly one landing the distances below would mean
        // nothing.
        ASSERT_EQ(landing.groundHits, 1);
        // Measured on the ground plane only; height is left out.
        float distance = Vec2::Distance({landing.landed.x, landing.landed.z},
                                        {landing.predicted.x, landing.predicted.z});
        float lateness = std::fabs(landing.landedAfter - landing.predictedTime);
        worstDistance = std::max(worstDistance, distance);
        worstTime = std::max(worstTime, lateness);
        EXPECT_LT(distance, 0.15f) << "aim " << shot.aim.x << ", " << shot.aim.y;
        EXPECT_LT(lateness, 0.05f) << "aim " << shot.aim.x << ", " << shot.aim.y;
        // The net stands at z 0, so the sign of z tells which half the ball landed in.
        bool farSide = shot.side == Character::Player ? landing.landed.z > 0 : landing.landed.z < 0;
        EXPECT_TRUE(farSide) << "cleared the net: aim " << shot.aim.x << ", " << shot.aim.y;
    }
    // Puts the largest errors into the test report, showing how much of the tolerance is used even
    // when the test passes.
    RecordProperty("worstDistance", std::to_string(worstDistance));
    RecordProperty("worstTime", std::to_string(worstTime));
}

// Every aim the user's swipe can produce, from anywhere the ball can be met, gives a finite
// kick that goes toward the aimed point, including where the arc's formula has no solution.
TEST_F(BallFlightTest, EveryReachableAimGivesAFiniteKickTowardTheAim) {
    const Rect2 court = MatchManager::courtBounds;
    const float g = gameData.maxBallGravity * 2.5f;
    const BallBehaviour::FlightSetting setting = ball->Flight();
    for (float px : {-3.7f, 0.0f, 3.7f}) {
        for (float pz : {-7.9f, -4.0f, -1.0f, -0.05f}) {
            for (float py : {0.14f, 0.5f, 1.0f, 1.9f, 2.6f}) {
                // The limit lies slightly above 1.15 because repeated additions of 0.1f gather
                // rounding errors that could otherwise drop the last value. The y loop does the
                // same at 1.1.
                for (float ax = -0.15f; ax <= 1.151f; ax += 0.1f) {
                    for (float ay = 0.4f; ay <= 1.101f; ay += 0.05f) {
                        Vec3 from{px, py, pz};
                        bool net = ay >= 0.4f && ay <= 0.6f;
                        for (float gravity : {gameData.gravity, g}) {
                            Vec3 v = net ? BallBehaviour::CalculateBallVelocityHittingNet(
                                               from, {ax, ay}, gravity, court, true, setting)
                                         : BallBehaviour::CalculateBallVelocity(
                                               from, {ax, ay}, gravity, court, true, setting);
                            ASSERT_TRUE(v.IsFinite())
                                << px << " " << py << " " << pz << " aim " << ax << " " << ay;
                            // 0.5 / 3.708 is about 0.135, the height at which the flight counts as
                            // landed. The lowest start, 0.14, lies just above it, so a positive
                            // time exists in every case.
                            float t =
                                BallBehaviour::PredictLandingTime(v.y, gravity, py, 0.5f / 3.708f);
                            ASSERT_TRUE(std::isfinite(t) && t > 0);
                            // Aims in the net band are measured against the middle of the court,
                            // where the net stands, not against the aimed depth.
                            float tz = court.yMin + court.height * (net ? 0.5f : ay);
                            Vec3 landed = from + v * t;
                            // The product is positive when the landing and the target lie on the
                            // same side of the start. From z -4 with the target at 0, landing at
                            // -1 gives 3 * 4 = 12, and landing at -5 gives -4 and fails. The small
                            // negative bound leaves room for rounding.
                            EXPECT_GT((landed.z - pz) * (tz - pz), -1e-3f)
                                << "goes toward the aim: from " << px << " " << py << " " << pz;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kickrally::testing
