/*
 * Drives a small Court step by step and counts the events the world reports, to pin down when a
 * pair is announced: on the step it begins to touch, once, and again only after that touch has
 * ended. The cases place bodies by SetPose or let them fall, call Run, and hand the events to
 * CountPair. Later cases switch bodies off or remove them, which also ends a touch, and check that
 * no event or id lingers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/physics/court.hpp"

namespace physics_test {
namespace {

// Restitution 0 keeps the ball from bouncing, since each bounce that left the ground would be a
// new touch. The resting contact after the landing must stay silent.
TEST(ContactBegin, DynamicBallSettlingOnGroundNotifiesOnceOverManySteps) {
    Court court;
    BodyId ball = court.AddBall({0, 0.5f, 0}, BodyKind::Dynamic, 0.0f);
    auto events = court.Run(600);
    EXPECT_EQ(Court::CountPair(events, ball, court.ground), 1);
    EXPECT_NEAR(court.world.Position(ball).y, kBallRadius, 0.01f);
}

// Setting the same pose every step must not look like a fresh arrival. The sum over 300 single
// steps would pass 1 if the touch were ever dropped and taken up again.
TEST(ContactBegin, KinematicBallHeldOnGroundNotifiesOnceThoughPoseIsSetEveryStep) {
    Court court;
    BodyId ball = court.AddBall({0, kBallRadius, 0}, BodyKind::Kinematic);
    int events = 0;
    for (int i = 0; i < 300; ++i) {
        court.world.SetPose(ball, {0, kBallRadius, 0}, {});
        events += Court::CountPair(court.Run(1), ball, court.ground);
    }
    EXPECT_EQ(events, 1);
}

TEST(ContactBegin, CharacterWalkingOnGroundNotifiesOnce) {
    Court court;
    BodyId character = court.AddCharacter({0, 0, 0});
    int events = 0;
    for (int i = 0; i < 200; ++i) {
        court.world.SetPose(character, {i * 0.02f, 0.9f, 0}, {});
        events += Court::CountPair(court.Run(1), character, court.ground);
    }
    EXPECT_EQ(events, 1);
}

// With touchesStatic false, neither the ground nor the coin may report, though the capsule passes
// right through the coin. The kinematic ball still counts: with radii of 0.3 and 0.14 the capsule
// reaches it at x = 2 - 0.44 = 1.56, about i = 78, and stays in touch to the end, which makes one
// event.
TEST(ContactBegin, CharacterThatDoesNotTouchStaticBodiesMeetsOnlyTheBall) {
    Court court;
    BodyId coin = court.AddTrigger({1, 0.5f, 0}, {0.3f, 0.3f, 0.3f});
    BodyId character = court.AddCharacter({0, 0, 0}, false);
    BodyId ball = court.AddBall({2, 1.2f, 0}, BodyKind::Kinematic);
    std::vector<ContactEvent> events;
    for (int i = 0; i <= 100; ++i) {
        court.world.SetPose(character, {i * 0.02f, 0.9f, 0}, {});
        const std::vector<ContactEvent> step = court.Run(1);
        events.insert(events.end(), step.begin(), step.end());
    }
    EXPECT_EQ(Court::CountPair(events, character, court.ground), 0);
    EXPECT_EQ(Court::CountPair(events, character, coin), 0);
    EXPECT_EQ(Court::CountPair(events, character, ball), 1);
}

// The event must come on the very step the ball is put down, hence Run(1). Ten steps at height 1
// then end the touch, which is what lets the next round count again.
TEST(ContactBegin, BallLiftedAndPutBackNotifiesAtEachTouch) {
    Court court;
    BodyId ball = court.AddBall({0, 1, 0}, BodyKind::Kinematic);
    for (int touch = 0; touch < 3; ++touch) {
        court.world.SetPose(ball, {0, kBallRadius, 0}, {});
        EXPECT_EQ(Court::CountPair(court.Run(1), ball, court.ground), 1) << "touch " << touch;
        EXPECT_EQ(Court::CountPair(court.Run(10), ball, court.ground), 0);
        court.world.SetPose(ball, {0, 1, 0}, {});
        EXPECT_EQ(Court::CountPair(court.Run(10), ball, court.ground), 0);
    }
}

// Bigger balls matter because Bullet would keep their contact points, and bounce them, from
// further above the ground than the touching distance.
class BouncingBall : public testing::TestWithParam<float> {};

// Checks both ways: a reported landing must follow a rise above the touching distance, and a
// bounce seen in the velocity must have been reported. The highest point starts at 2, the drop
// height, so the first landing passes.
TEST_P(BouncingBall, NotifiesAtEveryBounceAndOnlyAfterLeavingTheGround) {
    const float radius = GetParam();
    Court court;
    BodyId ball = court.AddBall({0, 2, 0}, BodyKind::Dynamic, 0.8f, radius);
    int landings = 0;
    int bounces = 0;
    bool landedLastStep = false;
    float highestSinceLanding = 2;
    float lastVy = 0;
    for (int i = 0; i < 600; ++i) {
        bool landed = Court::CountPair(court.Run(1), ball, court.ground) > 0;
        float y = court.world.Position(ball).y;
        float vy = court.world.Velocity(ball).y;
        if (landed) {
            EXPECT_GT(highestSinceLanding, radius + PhysicsWorld::kTouchDistance)
                << "landing " << landings << " without leaving the ground";
            ++landings;
            highestSinceLanding = y;
        }
        // A bounce is the vertical speed turning from below -0.5 to above 0.2, which leaves out a
        // ball nearly at rest. The touch may be reported one step before the speed turns, so the
        // last step's report counts too.
        if (lastVy < -0.5f && vy > 0.2f) {
            EXPECT_TRUE(landed || landedLastStep) << "bounce " << bounces << " unreported";
            ++bounces;
        }
        highestSinceLanding = std::max(highestSinceLanding, y);
        landedLastStep = landed;
        lastVy = vy;
    }
    EXPECT_GE(bounces, 3);
}

INSTANTIATE_TEST_SUITE_P(Radii, BouncingBall, testing::Values(kBallRadius, 0.3f, 0.6f),
                         [](const testing::TestParamInfo<float>& info) {
                             // Whole centimetres, as gtest allows no dot in a test name: 0.14
                             // gives Radius14cm.
                             return "Radius" + std::to_string(int(info.param * 100)) + "cm";
                         });

// The ground was added first, so its id is the lower one and it comes as a. The point lies at
// ground level below the ball, not at the ball's centre.
TEST(ContactBegin, EventCarriesBothBodiesInIdOrderWithTheirUserValues) {
    Court court;
    BodyId ball = court.AddBall({1, kBallRadius, 2}, BodyKind::Kinematic);
    auto events = court.Run(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a, court.ground);
    EXPECT_EQ(events[0].b, ball);
    EXPECT_EQ(events[0].userA, 100u);
    EXPECT_EQ(events[0].userB, 200u);
    EXPECT_FALSE(events[0].trigger);
    EXPECT_NEAR(events[0].point.x, 1, 0.01f);
    EXPECT_NEAR(events[0].point.y, 0, 0.01f);
    EXPECT_NEAR(events[0].point.z, 2, 0.01f);
}

// The box reaches down to y = -0.5, well into the ground, so the two do overlap.
TEST(ContactBegin, StaticBodiesOverlappingEachOtherReportNothing) {
    Court court;
    court.AddTrigger({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(court.Run(5).empty());
}

TEST(TriggerEnter, CharacterWalkingThroughCoinEntersOnceEachTime) {
    Court court;
    BodyId character = court.AddCharacter({-3, 0.05f, 0});
    BodyId coin = court.AddTrigger({0, 1, 0}, {0.3f, 0.3f, 0.3f});
    // Takes 101 poses, 0.06 apart for a walk of 6 units. The coin's half width and the capsule's
    // radius add up to 0.6, so the walk from -3 enters at about i = 41, where x = -0.54, and ends
    // well clear of the coin before the walk back.
    auto walk = [&](float from, float to) {
        std::vector<ContactEvent> events;
        for (int i = 0; i <= 100; ++i) {
            float x = from + (to - from) * i / 100.0f;
            court.world.SetPose(character, {x, 0.95f, 0}, {});
            auto step = court.Run(1);
            events.insert(events.end(), step.begin(), step.end());
        }
        return events;
    };
    auto there = walk(-3, 3);
    ASSERT_EQ(Court::CountPair(there, character, coin), 1);
    for (const ContactEvent& e : there) {
        if (e.b == coin) {
            EXPECT_TRUE(e.trigger);
            EXPECT_EQ(e.userA, 300u);
            EXPECT_EQ(e.userB, 400u);
        }
    }
    EXPECT_EQ(Court::CountPair(walk(3, -3), character, coin), 1);
}

TEST(TriggerEnter, CharacterStandingStillForLongStillEntersWhenItMoves) {
    Court court;
    BodyId character = court.AddCharacter({-1, 0.05f, 0});
    BodyId coin = court.AddTrigger({0, 1, 0}, {0.3f, 0.3f, 0.3f});
    // The capsule's edge stands at x = -0.7 and the coin's at -0.3, so nothing overlaps meanwhile.
    // One step after the jump must be enough to find the pair.
    court.Run(600);
    court.world.SetPose(character, {0, 0.95f, 0}, {});
    EXPECT_EQ(Court::CountPair(court.Run(1), character, coin), 1);
}

// A pair whose bodies stand still is not tested again; the game placing a static body onto a
// still one must still be seen.
TEST(TriggerEnter, CoinPlacedOntoAStillCharacterEnters) {
    Court court;
    BodyId character = court.AddCharacter({0, 0.05f, 0});
    BodyId coin = court.AddTrigger({5, 1, 0}, {0.3f, 0.3f, 0.3f});
    court.Run(10);
    court.world.SetPose(coin, {0, 1, 0}, {});
    EXPECT_EQ(Court::CountPair(court.Run(5), character, coin), 1);
}

TEST(ContactBegin, KinematicBallLoweredFromJustAboveTheGroundNotifies) {
    Court court;
    const float hovering = kBallRadius + 0.02f;  // near enough for the pair to stay listed
    BodyId ball = court.AddBall({0, hovering, 0}, BodyKind::Kinematic);
    // A gap of 0.02 is not yet a touch. The small lowering that follows must still get the pair
    // tested again.
    EXPECT_EQ(Court::CountPair(court.Run(10), ball, court.ground), 0);
    court.world.SetPose(ball, {0, kBallRadius, 0}, {});
    EXPECT_EQ(Court::CountPair(court.Run(1), ball, court.ground), 1);
}

TEST(ContactBegin, StillKinematicBallStaysTouchingThroughManyStepsAndNotifiesOnce) {
    Court court;
    BodyId ball = court.AddBall({0, kBallRadius, 0}, BodyKind::Kinematic);
    EXPECT_EQ(Court::CountPair(court.Run(1), ball, court.ground), 1);
    EXPECT_EQ(Court::CountPair(court.Run(300), ball, court.ground), 0)
        << "an untested still pair must keep counting as touching";
}

TEST(TriggerEnter, BallFallingThroughBarrelEntersOnceAndIsNotSlowed) {
    Court court;
    BodyId barrel = court.AddTrigger({0, 2, 0}, {0.5f, 0.5f, 0.5f});
    BodyId ball = court.AddBall({0, 4, 0}, BodyKind::Dynamic);
    int enters = 0;
    int steps = 0;
    while (court.world.Position(ball).y > 1) {
        enters += Court::CountPair(court.Run(1), ball, barrel);
        ++steps;
    }
    EXPECT_EQ(enters, 1);
    // The expected speed is that of free fall under the court's gravity of -40. A barrel that
    // pushed back would leave the ball slower.
    float t = steps * court.world.FixedStep();
    EXPECT_NEAR(court.world.Velocity(ball).y, -40 * t, 1e-3f);
}

TEST(DisabledCollider, TriggerSwitchedOffReportsNothingAndSwitchedOnEntersAgain) {
    Court court;
    BodyId character = court.AddCharacter({0, 0.05f, 0});
    BodyId coin = court.AddTrigger({0, 1, 0}, {0.3f, 0.3f, 0.3f});
    ASSERT_EQ(Court::CountPair(court.Run(1), character, coin), 1);
    // Switching off during an overlap must forget the touch, so that switching on gives a new
    // enter though neither body has moved.
    court.world.SetEnabled(coin, false);
    EXPECT_EQ(Court::CountPair(court.Run(30), character, coin), 0);
    court.world.SetEnabled(coin, true);
    EXPECT_EQ(Court::CountPair(court.Run(30), character, coin), 1);
}

TEST(DisabledCollider, TriggerSwitchedOffAndOnBetweenTwoStepsEntersAgain) {
    Court court;
    BodyId character = court.AddCharacter({0, 0.05f, 0});
    BodyId coin = court.AddTrigger({0, 1, 0}, {0.3f, 0.3f, 0.3f});
    ASSERT_EQ(Court::CountPair(court.Run(1), character, coin), 1);
    // No step runs between the two calls, so comparing the overlaps of one step with the next
    // would show no change. The switching itself has to end the touch.
    court.world.SetEnabled(coin, false);
    court.world.SetEnabled(coin, true);
    EXPECT_EQ(Court::CountPair(court.Run(1), character, coin), 1);
}

TEST(DisabledCollider, BallFallsThroughDisabledGroundWithoutEvents) {
    Court court;
    BodyId ball = court.AddBall({0, 1, 0}, BodyKind::Dynamic);
    court.world.SetEnabled(court.ground, false);
    auto events = court.Run(60);
    EXPECT_TRUE(events.empty());
    EXPECT_LT(court.world.Position(ball).y, -1);
}

TEST(BodyRemoval, RemovingBodiesWhileReadingEventsLeavesTheEventsIntact) {
    Court court;
    // The characters stand 0.2 apart with radii of 0.3, so they overlap, and feet at 0.05 keep the
    // ground out of the count of three.
    BodyId first = court.AddCharacter({0, 0.05f, 0});
    BodyId second = court.AddCharacter({0.2f, 0.05f, 0});
    BodyId coin = court.AddTrigger({0.1f, 1, 0}, {0.3f, 0.3f, 0.3f});
    court.world.Step();
    const auto& events = court.world.NewContacts();
    ASSERT_EQ(events.size(), 3u);  // the two characters touch each other, and both the coin
    for (const ContactEvent& e : events) {
        if (e.trigger) {
            court.world.RemoveBody(coin);  // the second enter removes it again: harmless
        }
    }
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(Court::CountPair(events, first, coin) + Court::CountPair(events, second, coin), 2);
    EXPECT_FALSE(court.world.Contains(coin));
    EXPECT_FALSE(Court::Involves(court.Run(30), coin));
    EXPECT_THROW(court.world.Position(coin), std::out_of_range);
}

TEST(BodyRemoval, BallRemovedMidFlightLeavesOtherContactsUndisturbed) {
    Court court;
    BodyId character = court.AddCharacter({0, 0, 0});
    BodyId ball = court.AddBall({2, 3, 0}, BodyKind::Dynamic);
    EXPECT_EQ(Court::CountPair(court.Run(10), character, court.ground), 1);
    court.world.RemoveBody(ball);
    auto after = court.Run(200);
    EXPECT_FALSE(Court::Involves(after, ball));
    // A second event here would mean that removing the ball had reset a pair it was not part of.
    EXPECT_EQ(Court::CountPair(after, character, court.ground), 0);
}

TEST(BodyRemoval, BodyAddedBetweenStepsReportsFromTheNextStepUnderANewId) {
    Court court;
    BodyId character = court.AddCharacter({0, 0.05f, 0});
    BodyId oldCoin = court.AddTrigger({0, 1, 0}, {0.3f, 0.3f, 0.3f});
    court.Run(5);
    court.world.RemoveBody(oldCoin);
    // Same place and size as the old coin, with the character already inside it, so only the id
    // tells the two coins apart.
    BodyId newCoin = court.AddTrigger({0, 1, 0}, {0.3f, 0.3f, 0.3f});
    EXPECT_NE(newCoin, oldCoin);
    auto events = court.Run(5);
    EXPECT_EQ(Court::CountPair(events, character, newCoin), 1);
    EXPECT_FALSE(Court::Involves(events, oldCoin));
}

}  // namespace
}  // namespace physics_test
