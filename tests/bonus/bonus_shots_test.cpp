// Kicks on the real stage, with Bullet: a ball that drops into a barrel, one that bounces off a
// rim or rolls off it, one that flies away, and shots that must not end twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/pong_barrel.hpp"
#include "platform/collider.hpp"
#include "platform/particle_effect.hpp"
#include "platform/rigidbody.hpp"
#include "platform/widgets.hpp"
#include "tests/bonus/bonus_fixture.hpp"

namespace kickrally::bonus_test {
namespace {

using bonus_scene::kBarrelRadius;
using bonus_scene::kBarrelRimHeight;
using bonus_scene::kBarrelWall;

// Rides on the ball and notes the tag of everything it touches.
class ContactLog : public platform::Component {
  public:
    std::vector<std::string> tags;
    void OnCollisionEnter(const platform::Collision& c) override {
        tags.push_back(c.gameObject->tag);
    }
};

class Shots : public BonusTest {
  protected:
    // A kick already under way (past its first moments), the ball placed and moving as given.
    void Fly(Vec3 from, Vec3 velocity) {
        Kick({0.5f, 0.5f});
        engine().RunFor(0.15);
        ball->gameObject().SetPosition(from);
        ball->rigidBody->SetVelocity(velocity);
        ball->rigidBody->SetAngularVelocity({});
    }
    platform::Collider& Mouth(PongBarrel& barrel) {
        return *barrel.gameObject().FindChild("Mouth")->GetComponent<platform::Collider>();
    }
};

TEST_F(Shots, ABallKickedAtABarrelDropsInAndCountsOnceThoughItBouncesInside) {
    Build();
    PongBarrel& barrel = BarrelAt(0);
    Kick(AimAt(barrel.gameObject().position()));
    for (int frame = 0; frame < 240 && cups == 0; ++frame) {
        engine().Frame();
    }
    // The ball bounces and settles inside while the hit barrel lingers, before it goes.
    engine().RunFor(1.5);

    EXPECT_EQ(cups, 1);
    EXPECT_EQ(misses, 0);
    EXPECT_TRUE(barrel.collected);
    EXPECT_EQ(rules->coinsEarned, 25);
    Vec3 at = ball->gameObject().position() - barrel.gameObject().position();
    EXPECT_LT(std::hypot(at.x, at.z), kBarrelRadius) << "the ball lies in the barrel";
    EXPECT_EQ(barrel.coinsText->text, "+25");
}

TEST_F(Shots, EveryBarrelOfTheShippedFieldCanBeHitFromTheKickingSpot) {
    stage = LoadGameAssets(DefaultAssetFolder())->bonus;
    stage.chances = static_cast<int>(stage.barrels.size());
    Build();
    while (!Barrels().empty() && ends.empty()) {
        PongBarrel& next = BarrelAt(Barrels().size() - 1);
        int before = cups;
        Kick(AimAt(next.gameObject().position()));
        engine().RunFor(2.5);
        ASSERT_EQ(cups, before + 1)
            << "missed the barrel at " << platform::ToString(next.gameObject().position());
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(Shots, ABallThatHitsTheNearRimBouncesOffAndIsOneMiss) {
    Build();
    auto& contacts = ball->gameObject().AddComponent<ContactLog>();
    ball->barrelHeight = 0.15f;  // too flat a lob: the near staves are in its way
    Kick(AimAt(BarrelAt(0).gameObject().position()));
    engine().RunFor(4);

    EXPECT_EQ(cups, 0);
    EXPECT_EQ(misses, 1);
    ASSERT_GE(contacts.tags.size(), 2u);
    EXPECT_EQ(contacts.tags.front(), "PongBucket") << "the rim first";
    EXPECT_FALSE(BarrelAt(0).collected);
}

TEST_F(Shots, ABallThatRollsOffTheRimOutwardsIsAMiss) {
    Build();
    Vec3 barrel = BarrelAt(0).gameObject().position();
    // Dropped onto the far stave's top edge, just outside its middle line.
    float rim = kBarrelRadius - kBarrelWall / 2;
    Fly({barrel.x, kBarrelRimHeight + 0.6f, barrel.z + rim + 0.05f}, {0, 0, 0.2f});
    engine().RunFor(4);

    EXPECT_EQ(cups, 0);
    EXPECT_EQ(misses, 1);
    EXPECT_GT(missedAt.z, barrel.z + kBarrelRadius) << "it came down outside";
}

TEST_F(Shots, ABallThatFliesBeyondThirtyUnitsIsOneMiss) {
    Build();
    Kick({0.5f, 5});
    engine().RunFor(6);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(cups, 0);
}

// Decided here: the stage waits for one ending per kick, so a ball that enters the mouth of a
// barrel already hit (while it disappears) ends its shot as a miss.
TEST_F(Shots, ABallInTheMouthOfABarrelAlreadyHitEndsItsShotAsAMiss) {
    stage.chances = 5;
    Build();
    PongBarrel& barrel = BarrelAt(0);
    platform::Collider& mouth = Mouth(barrel);
    Kick({0.5f, 0.5f});
    ball->OnTriggerEnter(mouth);
    Kick({0.5f, 0.5f});
    ball->OnTriggerEnter(mouth);
    EXPECT_EQ(cups, 1);
    EXPECT_EQ(misses, 1);
}

TEST_F(Shots, AShotThatEndedOnTheGroundIsNotCountedAgainByABarrel) {
    Build();
    PongBarrel& barrel = BarrelAt(0);
    Kick({0.5f, 0.5f});
    engine().RunFor(0.15);
    platform::SceneObject* ground = engine().Find("Ground");
    ball->OnCollisionEnter({ground->GetComponent<platform::Collider>(), ground, {}});
    ball->OnTriggerEnter(Mouth(barrel));
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(cups, 0);
    EXPECT_FALSE(barrel.collected);
}

TEST_F(Shots, AGroundContactInTheKicksFirstMomentsDoesNotEndIt) {
    Build();
    Kick({0.5f, 0.5f});
    platform::SceneObject* ground = engine().Find("Ground");
    ball->OnCollisionEnter({ground->GetComponent<platform::Collider>(), ground, {}});
    EXPECT_EQ(misses, 0);
    EXPECT_FALSE(ball->shooted);
}

TEST_F(Shots, TheCoinLabelShowsTheBarrelsCoinsAndHidesWhenItsAnimationEnds) {
    Build();
    PongBarrel& barrel = BarrelAt(0);
    EXPECT_FALSE(barrel.coinsCanvas->activeSelf());
    EXPECT_TRUE(barrel.OnBallCollide());
    EXPECT_TRUE(barrel.coinsCanvas->activeSelf());
    EXPECT_EQ(barrel.coinsText->text, "+25");
    EXPECT_FALSE(barrel.OnBallCollide()) << "a barrel takes the ball once";
    engine().RunFor(1.5);
    EXPECT_FALSE(barrel.coinsCanvas->activeSelf());
}

}  // namespace
}  // namespace kickrally::bonus_test
