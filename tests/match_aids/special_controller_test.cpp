/*
 * Checks the meter that gains with the user's good hits and, once full, turns the next hit into a
 * special. A hit leaves a gain pending and the landing announced after it decides whether the gain
 * counts, so the helpers raise the two events in that order. Serves hold the counting back, points
 * of the opponent take a gain away, and pick-ups add to the content directly. The tests look at
 * the content, the eased bar and the static special flags separately, because these change at
 * different moments.
 */
#include "match_aids/special_controller.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "aids_fixture.hpp"
#include "economy/upgrade_screen.hpp"
#include "match/global_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/widgets.hpp"

namespace kickrally::aids_test {
namespace {

using platform::SceneObject;

constexpr Vec3 kPlayerStart{1, 0, -5};
constexpr Vec3 kBarOffset{0.8f, 2, 0};

// A meter of 5 hits beside the user's character, in the second match of the first tournament
// (the first match has no meter), driven through the match events as the characters and the
// ball raise them.
class SpecialTest : public AidsTest {
  protected:
    void SetUp() override {
        AidsTest::SetUp();
        PlaceOnLadder(0, 1);
        BuildMeter();
    }

    // Apart from SetUp so that a test can build a second meter after moving on the ladder.
    void BuildMeter() {
        player = &engine().CreateObject("Player");
        player->SetPosition(kPlayerStart);
        SceneObject& object = engine().CreateObject("SpecialMeter");
        object.SetPosition(kPlayerStart + kBarOffset);
        holder = &engine().CreateObject("Holder", &object);
        SceneObject& fill = engine().CreateObject("Fill", holder);
        fillImage = &fill.AddComponent<platform::Image>();
        // Starts partly full, so an empty bar after creation shows that the meter emptied it.
        fillImage->fillAmount = 0.7f;
        anim = &object.AddComponent<platform::Animator>();
        // The one state has no transition that would use the trigger up, so it stays set and tests
        // reset it by hand before checking it again.
        anim->SetController(platform::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"parameters": [{"name": "onGetEnergy", "type": "trigger"}],
                                      "defaultState": "Idle",
                                      "states": [{"name": "Idle", "length": 1, "loop": true}]})"),
            "meter.json"));
        meter = &object.AddComponentWith<SpecialController>([&](SpecialController& s) {
            s.hitsToSpecial = 5;
            s.player = player;
            s.holder = holder;
            s.fillImage = fillImage;
            s.anim = anim;
        });
        engine().Frame();
    }

    // A hit by the user's character and the ball's announcement of where that shot lands.
    void UserHits(bool inside = true, bool net = false) {
        GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
        GlobalManager::onBallCalculatedPosition.Raise(nullptr, {0, 0.02f, 3}, {0, 5, 8}, 1, inside,
                                                      net);
    }
    // Keeps the order of a real serve: the user is put to serve, the serving hit is announced, and
    // then the ordinary hit and its landing follow.
    void UserServes() {
        GlobalManager::putPlayerToServe.Trigger();
        GlobalManager::onPlayerHitBallServing.Raise({0.5f, 0.8f}, 1);
        UserHits();
    }
    void OpponentHits() { GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1); }
    // Lets every fill animation finish.
    void Settle() { engine().RunFor(0.3); }
    float fill() const { return fillImage->fillAmount; }

    SceneObject* player = nullptr;
    SceneObject* holder = nullptr;
    platform::Image* fillImage = nullptr;
    platform::Animator* anim = nullptr;
    SpecialController* meter = nullptr;
};

TEST_F(SpecialTest, CreationEmptiesTheBarAndKeepsItsPlaceBesideTheCharacter) {
    EXPECT_EQ(meter->currentHits, 0);
    EXPECT_EQ(fill(), 0);
    // Taken before the holder is turned, as the rotation it has to come back to.
    const Quat upright = holder->rotation();
    player->SetPosition(kPlayerStart + Vec3{2, 0, 1});
    holder->SetRotation(Quat::Euler(0, 90, 0));
    // One frame has to be enough for both the move and the turn to be put right.
    engine().Frame();
    const Vec3 at = meter->gameObject().position();
    // Works out at (1 + 2 + 0.8, 0 + 2, -5 + 1) = (3.8, 2, -4), so a lost offset or a lost move
    // would show.
    const Vec3 expected = kPlayerStart + Vec3{2, 0, 1} + kBarOffset;
    EXPECT_NEAR(at.x, expected.x, 1e-5f);
    EXPECT_NEAR(at.y, expected.y, 1e-5f);
    EXPECT_NEAR(at.z, expected.z, 1e-5f);
    EXPECT_LT(Quat::Angle(holder->rotation(), upright), 0.01f);
}

TEST_F(SpecialTest, FiveInsideHitsFillTheMeter_TheSixthIsTheSpecial_ThenItShowsEmpty) {
    for (int hit = 1; hit <= 5; ++hit) {
        // Still false before the fifth hit, when the content is 4 of 5.
        EXPECT_FALSE(SpecialController::SpecialInNextHit()) << "before hit " << hit;
        UserHits();
        Settle();
    }
    EXPECT_FLOAT_EQ(meter->currentHits, 5);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_TRUE(SpecialController::SpecialInNextHit());
    // A full meter only promises the special; the flag itself waits for the next hit.
    EXPECT_FALSE(SpecialController::specialEnable);

    UserHits();
    EXPECT_TRUE(SpecialController::specialEnable);
    // The content drops at once with the special, while the bar needs Settle before it shows
    // empty.
    EXPECT_EQ(meter->currentHits, 0);
    Settle();
    EXPECT_EQ(fill(), 0);
    EXPECT_FALSE(SpecialController::SpecialInNextHit());

    UserHits();  // the special is over, and this one gains again
    EXPECT_FALSE(SpecialController::specialEnable);
    EXPECT_FLOAT_EQ(meter->currentHits, 1);
}

TEST_F(SpecialTest, AShotIntoTheNetOrOutGainsNothing_ButTheBarStillEasesToTheContent) {
    struct Case {
        const char* name;
        bool inside;
        bool net;
    };
    // The second case lands inside but touches the net, which is enough to lose the gain.
    for (const Case& c : {Case{"out", false, false}, Case{"into the net", true, true},
                          Case{"out and into the net", false, true}}) {
        SCOPED_TRACE(c.name);
        meter->currentHits = 2;
        anim->ResetTrigger("onGetEnergy");
        // Set away from the content on purpose: the bar has to ease from 0.9 down to 2 / 5 = 0.4
        // although nothing was gained.
        fillImage->fillAmount = 0.9f;
        UserHits(c.inside, c.net);
        EXPECT_FLOAT_EQ(meter->currentHits, 2);
        EXPECT_FALSE(anim->IsTriggerSet("onGetEnergy"));
        Settle();
        EXPECT_FLOAT_EQ(fill(), 0.4f);
    }
    // The counter-check: a good shot does set the trigger, so the checks above didn't pass merely
    // because it can't be set.
    UserHits();
    EXPECT_TRUE(anim->IsTriggerSet("onGetEnergy"));
}

TEST_F(SpecialTest, TheUsersServeNeverCounts_TheReturnOfTheOpponentsServeDoes) {
    UserServes();
    UserHits();  // the opponent has not touched the ball yet
    EXPECT_EQ(meter->currentHits, 0);
    // The opponent's touch ends the serve, and the user's hits count from here on.
    OpponentHits();
    UserHits();
    EXPECT_FLOAT_EQ(meter->currentHits, 1);

    GlobalManager::putEnemyToServe.Trigger();  // the opponent scored: one hit lost
    // The opponent's serve counts as a touch too, so the return gains: 1 - 1 + 1 = 1.
    OpponentHits();
    UserHits();
    EXPECT_FLOAT_EQ(meter->currentHits, 1);
}

TEST_F(SpecialTest, AServeTheOpponentNeverTouched_ThenServingAgain_EachHitStillCountsOnce) {
    // Two serves in a row without a touch between them, so whatever the serve puts off is put off
    // twice, and must still be taken up again just once.
    UserServes();
    UserServes();
    OpponentHits();
    OpponentHits();
    UserHits();
    EXPECT_FLOAT_EQ(meter->currentHits, 1);
    // Set to full by hand so that the next hit has to be the special.
    meter->currentHits = 5;
    UserHits();  // counted twice, the second call would take the special away again
    EXPECT_TRUE(SpecialController::specialEnable);
}

TEST_F(SpecialTest, HalfMoreGain_TheFourthHitReaches6_ShowsFull_AndTheSpecialLosesTheExcess) {
    // The third value raises the gain of a hit to 1.5, so the content goes 1.5, 3, 4.5 and 6.
    UpgradeScreen::onUpgradeBought.Raise({0, 0, 0.5f});
    for (int hit = 1; hit <= 3; ++hit) {
        UserHits();
    }
    EXPECT_FLOAT_EQ(meter->currentHits, 4.5f);
    // 4.5 is still below 5, so the upgrade doesn't round the content up to a special.
    EXPECT_FALSE(SpecialController::SpecialInNextHit());
    UserHits();
    Settle();
    EXPECT_FLOAT_EQ(meter->currentHits, 6);
    // 6 / 5 would be 1.2, but the bar stops at 1.
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_TRUE(SpecialController::SpecialInNextHit());

    UserHits();
    EXPECT_TRUE(SpecialController::specialEnable);
    // The excess of 1 over the full meter is not carried into the next one.
    EXPECT_EQ(meter->currentHits, 0);
}

TEST_F(SpecialTest, OpponentsPointTakesOneGainAtOnce_NeverBelowZero_UsersPointTakesNothing) {
    struct Case {
        const char* name;
        float gainUpgrade;
        float before;
        float after;
    };
    // The loss is as large as the upgraded gain: 2 - 1.5 leaves 0.5. Half a hit minus one would be
    // below zero and becomes 0.
    for (const Case& c : {Case{"one hit", 0, 2, 1}, Case{"half a hit left", 0, 0.5f, 0},
                          Case{"with the upgrade", 0.5f, 2, 0.5f}, Case{"empty", 0.5f, 0, 0}}) {
        SCOPED_TRACE(c.name);
        meter->SetUpgrade({0, 0, c.gainUpgrade});
        meter->currentHits = c.before;
        // Switched on by hand, so that the last check of each case sees the opponent's point
        // switch it off.
        SpecialController::specialEnable = true;
        GlobalManager::putEnemyToServe.Trigger();
        EXPECT_FLOAT_EQ(meter->currentHits, c.after);
        EXPECT_FLOAT_EQ(fill(), c.after / 5);  // at once, no animation
        EXPECT_FALSE(SpecialController::specialEnable);
    }
    meter->currentHits = 3;
    GlobalManager::putPlayerToServe.Trigger();
    EXPECT_FLOAT_EQ(meter->currentHits, 3);
}

TEST_F(SpecialTest, AFillStillRunningWhenTheOpponentScores_EndsOnTheContentNotOnItsTarget) {
    UserHits();
    // Stops in the middle of the fill towards 1 / 5 = 0.2. If that fill ran on after the point,
    // the bar would end at 0.2 with an empty meter.
    engine().RunFor(0.1);
    GlobalManager::putEnemyToServe.Trigger();
    Settle();
    EXPECT_EQ(fill(), 0);
}

TEST_F(SpecialTest, ASpecialPickUpAddsOneHitUpToFull_WithoutTheUpgrade) {
    struct Case {
        float before;
        float after;
    };
    // The upgrade is on to show that pick-ups ignore it: 2 becomes 3 and not 3.5.
    meter->SetUpgrade({0, 0, 0.5f});
    // A content above full is cut back, so 6 ends at 5, and 4.6 + 1 = 5.6 stops at 5 as well.
    for (const Case& c : {Case{6, 5}, Case{4.6f, 5}, Case{2, 3}}) {
        SCOPED_TRACE(c.before);
        meter->currentHits = c.before;
        anim->ResetTrigger("onGetEnergy");
        SpecialController::incraseSpecialBar.Raise();
        EXPECT_FLOAT_EQ(meter->currentHits, c.after);
        EXPECT_TRUE(anim->IsTriggerSet("onGetEnergy"));
        Settle();
        EXPECT_FLOAT_EQ(fill(), c.after / 5);
    }
    meter->currentHits = 1;
    // Fills the meter from any content in one go, here from 1 to 5.
    SpecialController::fillSpecialBar.Raise();
    EXPECT_FLOAT_EQ(meter->currentHits, 5);
}

TEST_F(SpecialTest, MatchStartEmptiesTheMeter_MatchEndHidesTheBarAndKeepsTheContent) {
    meter->currentHits = 4;
    // The loss comes first, to see the content kept, and the new match then has something to
    // empty.
    GlobalManager::onPlayerLose.Raise();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(meter->currentHits, 4);
    // On before the new match begins, or the last check would pass without any reset.
    SpecialController::specialEnable = true;
    GlobalManager::setMatch.Raise();
    EXPECT_EQ(meter->currentHits, 0);
    EXPECT_EQ(fill(), 0);
    EXPECT_FALSE(SpecialController::specialEnable);
}

TEST_F(SpecialTest, OnlyTheFirstMatchOfTheFirstTournamentHasNoMeter) {
    struct Case {
        int tournamentId;
        int matchId;
        bool hasMeter;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.tournamentId << "/" << c.matchId);
        // The meter from SetUp or from the case before has to go first, so that a single one
        // listens to the events.
        engine().Destroy(meter->gameObject());
        engine().Frame();
        // Has to be done before building, because the meter reads its place on the ladder as it is
        // created.
        PlaceOnLadder(c.tournamentId, c.matchId);
        BuildMeter();
        EXPECT_EQ(meter->gameObject().activeSelf(), c.hasMeter);
        for (int hit = 1; hit <= 5; ++hit) {
            UserHits();
        }
        // After five good hits a working meter is full, while the switched-off one has gathered
        // nothing.
        EXPECT_EQ(SpecialController::SpecialInNextHit(), c.hasMeter);
        UserHits();
        EXPECT_EQ(SpecialController::specialEnable, c.hasMeter);
        SpecialController::incraseSpecialBar.Raise();
        // The sixth hit emptied the working meter, so the pick-up takes it from 0 to 1; the
        // switched-off one doesn't listen to pick-ups.
        EXPECT_FLOAT_EQ(meter->currentHits, c.hasMeter ? 1 : 0);
        GlobalManager::putEnemyToServe.Trigger();  // the serve listeners stay either way
        EXPECT_EQ(meter->currentHits, 0);
        EXPECT_FALSE(SpecialController::specialEnable);
    }
}

// Counted per event, since other tests' dead prioritised listeners wait for the next trigger.
TEST_F(SpecialTest, ADestroyedMeterLeavesNoListenerAndNoQuery) {
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);  // a gain pending, too
    // The counts are taken while the meter is alive, so each must be exactly one lower after it is
    // gone. A remaining listener would be called on a destroyed component.
    const std::size_t hits = GlobalManager::onPlayerHitBall.listeners.size();
    const std::size_t serves = GlobalManager::putPlayerToServe.listeners.size();
    const std::size_t landings = GlobalManager::onBallCalculatedPosition.SubscriberCount();
    const std::size_t pickUps = SpecialController::incraseSpecialBar.SubscriberCount();
    engine().Destroy(meter->gameObject());
    engine().Frame();
    // The static query must be cleared too, since it outlives the meter and would still ask it
    // about the next hit.
    EXPECT_FALSE(SpecialController::willEnableSpecialInNextHit);
    EXPECT_EQ(GlobalManager::onPlayerHitBall.listeners.size(), hits - 1);
    EXPECT_EQ(GlobalManager::putPlayerToServe.listeners.size(), serves - 1);
    EXPECT_EQ(GlobalManager::onBallCalculatedPosition.SubscriberCount(), landings - 1);
    EXPECT_EQ(SpecialController::incraseSpecialBar.SubscriberCount(), pickUps - 1);
}

}  // namespace
}  // namespace kickrally::aids_test
