/*
 * Checks when pick-ups appear on the court, when they leave it and what collecting one gives.
 * Match events start and stop the spawner's timer, and the spawner keeps its pick-ups in a map by
 * spot beside a list of free spots, which the tests read directly. A test first settles the place
 * on the ladder, then builds the spawner, and then starts a rally with a hit. The last suite
 * shoots a real ball through a single pick-up to check that speed doesn't let it slip through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids_fixture.hpp"
#include "economy/coins_manager.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match_aids/collectable_behaviour.hpp"
#include "match_aids/collectables_spawner.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/physics_settings.hpp"
#include "platform/rigidbody.hpp"
#include "platform/template_store.hpp"

namespace kickrally::aids_test {
namespace {

using platform::SceneObject;

constexpr float kSpawnTime = 5;
// Larger than the 0.45 radius of the collider below, so a path can miss that sphere and still be
// within reach.
constexpr float kReach = 0.6f;

// A spawner of three spots in the second match of the ladder, whose pick-ups are bare (no
// animations: a test ends their collect animation by hand), driven through the match events.
class CollectablesTest : public AidsTest {
  protected:
    void SetUp() override {
        AidsTest::SetUp();
        // The second match, because the first one of the ladder has no pick-ups.
        PlaceOnLadder(0, 1);
        engine().CreateObject("CoinsManager").AddComponent<CoinsManager>();
        engine().templates().Register("Test/PickUp", [](SceneObject& root) {
            root.AddComponentWith<platform::Collider>([](platform::Collider& c) {
                c.shape = platform::ShapeDesc::Sphere(0.45f);
                c.isTrigger = true;
            });
            root.AddComponentWith<CollectableBehaviour>(
                [](CollectableBehaviour& c) { c.reach = kReach; });
        });
    }

    // Left to each test and not done in SetUp, so that a test can choose the number of spots and
    // change the ladder first.
    void BuildSpawner(int spots = 3) {
        std::vector<SceneObject*> positions;
        for (int i = 0; i < spots; ++i) {
            SceneObject& spot = engine().CreateObject("Spot" + std::to_string(i));
            // Three spots stand at x = -2, 0 and 2, all at the same height and depth.
            spot.SetPosition({2.0f * static_cast<float>(i) - 2, 1.5f, 4});
            positions.push_back(&spot);
        }
        spawner = &engine().CreateObject("Spawner").AddComponentWith<CollectablesSpawner>(
            [&](CollectablesSpawner& s) {
                s.positionsToSpawn = positions;
                s.collectable = engine().templates().Load("Test/PickUp");
                s.spawnTime = kSpawnTime;
            });
        engine().Frame();
    }

    void RunFor(double seconds) { engine().RunFor(seconds); }
    // A hit by the user is what opens the rally here; no serve event is raised.
    void Serve() { GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1); }
    // No ball is passed, so the listeners present in these tests have to do without one.
    void RallyEnds() { GlobalManager::onBallHitGround(nullptr); }
    std::size_t OnCourt() const { return spawner->collectablesSpawned.size(); }
    // Needs at least one pick-up on the court, since the begin of an empty map must not be
    // dereferenced.
    CollectableBehaviour& First() const { return *spawner->collectablesSpawned.begin()->second; }

    CollectablesSpawner* spawner = nullptr;
};

TEST_F(CollectablesTest, TheTimerRunsOnlyDuringRallies) {
    BuildSpawner();
    RunFor(10);
    EXPECT_EQ(OnCourt(), 0u) << "no rally yet";
    Serve();
    // Uses 3 of the 5 s; the 2 s left must survive the pause that follows.
    RunFor(3);
    RallyEnds();
    RunFor(10);
    EXPECT_EQ(OnCourt(), 0u) << "paused between rallies with 2 s left";
    // The opponent's hit opens a rally as well. 1.9 s is just short of the 2 s left, and 0.2 s
    // more passes it.
    GlobalManager::onEnemyHitBall({0.5f, 0.2f}, 1);
    RunFor(1.9);
    EXPECT_EQ(OnCourt(), 0u);
    RunFor(0.2);
    EXPECT_EQ(OnCourt(), 1u) << "due 2 s into the next rally";
}

TEST_F(CollectablesTest, WithEverySpotTakenTheNextWaitsForAFreedSpot) {
    BuildSpawner(2);
    Serve();
    // Long enough for two pick-ups, due at 5 s and 10 s.
    RunFor(2 * kSpawnTime + 0.1);
    ASSERT_EQ(OnCourt(), 2u);
    // Two more spawn times pass with no free spot, so the next pick-up is overdue by the time one
    // is freed.
    RunFor(kSpawnTime * 2);
    EXPECT_EQ(OnCourt(), 2u);
    CollectableBehaviour& pickUp = First();
    // Copied now, because the pick-up may be gone once its animation has ended.
    int spot = pickUp.position;
    pickUp.Collect();
    engine().Frame();
    EXPECT_EQ(OnCourt(), 2u) << "a collected pick-up keeps its spot until its animation ends";
    pickUp.OnFinishCollectAnimation();
    engine().Frame();
    ASSERT_EQ(OnCourt(), 2u) << "the overdue pick-up takes the freed spot at once";
    EXPECT_TRUE(spawner->collectablesSpawned.contains(spot));
    EXPECT_TRUE(spawner->positionsAvailable.empty());
}

TEST_F(CollectablesTest, EveryServeClearsTheCourtAndFreesEverySpot) {
    BuildSpawner();
    Serve();
    // Two of the three spots are taken, so three free ones afterwards mean that both were given
    // back.
    RunFor(2 * kSpawnTime + 0.1);
    ASSERT_EQ(OnCourt(), 2u);
    RallyEnds();
    GlobalManager::putEnemyToServe.Trigger();
    engine().Frame();
    EXPECT_EQ(OnCourt(), 0u);
    EXPECT_EQ(spawner->positionsAvailable.size(), 3u);
    // Looks through the scene too, as emptying the map alone would leave the objects standing on
    // the court.
    EXPECT_EQ(engine().FindObjectsOfType<CollectableBehaviour>().size(), 0u);
}

TEST_F(CollectablesTest, ACoinPickUpPaysTenOnceHoweverOftenTheBallTouchesIt) {
    BuildSpawner();
    Serve();
    RunFor(kSpawnTime + 0.1);
    ASSERT_EQ(OnCourt(), 1u);
    // The balance is compared with its earlier value, so the test doesn't depend on how many coins
    // there were at the start.
    int before = CoinsManager::currentCoins();
    First().Collect();
    // The object is still there, since a collected pick-up stays until its animation ends, and the
    // second call must pay nothing.
    First().Collect();
    EXPECT_EQ(CoinsManager::currentCoins(), before + 10);
}

TEST_F(CollectablesTest, ASpecialPickUpAddsOneHitToTheMeter) {
    BuildSpawner();
    struct Meter {
        int gains = 0;
        void Gain() { ++gains; }
    } meter;
    SpecialController::incraseSpecialBar += Bind(&meter, &Meter::Gain);
    // Made straight from the template and not by the spawner, so that the test can fix its type in
    // Setup.
    SceneObject& object = engine().templates().Instantiate(*spawner->collectable);
    auto* pickUp = object.GetComponent<CollectableBehaviour>();
    pickUp->Setup({}, 0, CollectableTypes::special, nullptr, nullptr, nullptr, nullptr);
    int before = CoinsManager::currentCoins();
    pickUp->Collect();
    pickUp->Collect();
    // Taken off before the checks because the local meter dies with this test while the event
    // lives on. A fresh Bind serves here, as it names the same object and method.
    SpecialController::incraseSpecialBar -= Bind(&meter, &Meter::Gain);
    EXPECT_EQ(meter.gains, 1);
    EXPECT_EQ(CoinsManager::currentCoins(), before);
}

TEST_F(CollectablesTest, TheFirstMatchOfTheLadderHasNone) {
    // Must come before the spawner is built, and replaces the place set in SetUp.
    PlaceOnLadder(0, 0);
    BuildSpawner();
    Serve();
    // 15 s of rally would be time for three pick-ups in a later match.
    RunFor(3 * kSpawnTime);
    EXPECT_EQ(OnCourt(), 0u);
}

// A ball shot straight across a pick-up's volume, at a height off its centre, as fast as the
// hardest special kick flies and faster: every crossing collects it, including those that
// would pass between two physics steps.
struct Crossing {
    const char* name;
    float speed;   // units a second
    float offset;  // of the path from the pick-up's centre, as a share of its reach
};

class FastBall : public CollectablesTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(FastBall, NeverPassesThroughAPickUpUnseen) {
    BuildSpawner(1);
    // Without gravity the ball keeps its height, so the offset holds along the whole path.
    platform::Physics::SetGravity({0, 0, 0});
    SceneObject& object = engine().templates().Instantiate(*spawner->collectable);
    object.SetPosition({0, 1.5f, 4});
    auto* pickUp = object.GetComponent<CollectableBehaviour>();
    pickUp->Setup({}, 0, CollectableTypes::coins, nullptr, nullptr, nullptr, nullptr);

    SceneObject& ballObject = engine().CreateObject("Ball");
    ballObject.tag = "Ball";
    // An offset of 0.95 puts the path 0.95 * 0.6 = 0.57 above the centre, just inside the reach.
    ballObject.SetPosition({-6, 1.5f + GetParam().offset * kReach, 4});
    auto& body = ballObject.AddComponent<platform::Rigidbody>();
    ballObject.AddComponentWith<platform::Collider>(
        [](platform::Collider& c) { c.shape = platform::ShapeDesc::Sphere(0.135f); });
    ballObject.AddComponentWith<BallBehaviour>([&](BallBehaviour& b) { b.rigidBody = &body; });
    engine().Frame();
    body.SetVelocity({GetParam().speed, 0, 0});
    // The path is 12 units long, from x = -6 to 6, plus a small margin: at 15 units a second that
    // is 0.8 + 0.1 = 0.9 s.
    RunFor(12 / GetParam().speed + 0.1);
    EXPECT_TRUE(pickUp->popped) << "ball at x " << ballObject.position().x;
}

// The last row is the hardest: 0.57 off the centre, the path inside the reach is about 0.37 long,
// and at 90 units a second the ball is through it in some 4 ms.
INSTANTIATE_TEST_SUITE_P(
    Collectables, FastBall,
    ::testing::Values(Crossing{"ServeSpeedThroughTheCentre", 15, 0},
                      Crossing{"SpecialKickThroughTheCentre", 45, 0},
                      Crossing{"SpecialKickGrazingTheEdge", 45, 0.95f},
                      Crossing{"TwiceTheSpecialKickGrazingTheEdge", 90, 0.95f}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kickrally::aids_test
