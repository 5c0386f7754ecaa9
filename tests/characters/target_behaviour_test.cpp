/*
 * Checks the landing marker: where it appears, how its outer ring closes in on the inner one,
 * which colour it takes, and when it blinks or hides. The marker comes from the match's template
 * and is driven mostly by raising the game's process-wide events. No ball flies; the tests place
 * it at a chosen distance and run frames, and the marker reads that distance. Sizes and colours
 * are compared with the marker's own values, so retuning the template does not by itself break
 * those checks.
 */
#include "characters/target_behaviour.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/match_aids/aids_fixture.hpp"
#include "characters/player_behaviour.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "platform/physics_settings.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/template_store.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::aids_test {
namespace {

using platform::SceneObject;

constexpr Vec3 kLanding{1, 0.02f, -3};

void ExpectScale(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The marker as the ball makes it from the match's template, and a ball that stays asleep (its
// object is inactive, so it never subscribes): the marker only reads where it is.
class TargetTest : public AidsTest {
  protected:
    void SetUp() override {
        AidsTest::SetUp();
        // Instantiate finds the marker by its template name, so the templates have to be
        // registered first.
        match_scene::RegisterTemplates(engine());
        marker = engine().templates().Instantiate("Match/Target").GetComponent<TargetBehaviour>();
        SceneObject& asleep = engine().CreateObject("Asleep");
        asleep.SetActive(false);
        ballObject = &engine().CreateObject("Ball", &asleep);
        marker->SetBall(&ballObject->AddComponent<BallBehaviour>());
        engine().Frame();
    }

    Rgba color() const { return marker->targetColors.front()->material.color; }
    bool shown() const { return marker->targetVisuals->activeInHierarchy(); }
    bool innerShown() const { return marker->innerTarget->activeInHierarchy(); }
    bool outerShown() const { return marker->outerTarget->activeInHierarchy(); }
    Vec3 outerScale() const { return marker->outerTarget->localScale(); }
    // The ring size expected at a given closeness: 0 is the inner ring's initial size and 1 the
    // outer ring's.
    Vec3 ProximityScale(float factor) const {
        return Vec3::Lerp(marker->innerTargetInitialSize, marker->outerTargetInitialSize, factor);
    }
    // Measured from where the marker is now, so move the marker first and place the ball
    // afterwards.
    void PlaceBall(float distance) {
        ballObject->SetPosition(marker->gameObject().position() + Vec3{distance, 0, 0});
    }
    void OpponentShoots() { GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1); }

    TargetBehaviour* marker = nullptr;
    SceneObject* ballObject = nullptr;
};

TEST_F(TargetTest, TemplateBuildsTwoTintedRingsHiddenOnCreation) {
    ASSERT_NE(marker->targetVisuals, nullptr);
    ASSERT_NE(marker->innerTarget, nullptr);
    ASSERT_NE(marker->outerTarget, nullptr);
    EXPECT_EQ(marker->targetColors.size(), 2u);
    EXPECT_LT(marker->innerTargetInitialSize.x, marker->outerTargetInitialSize.x);
    // A blink phase lasts one over this value, so zero would leave it without a length.
    EXPECT_GT(marker->blinkInterval, 0);
    EXPECT_FALSE(shown());
}

TEST_F(TargetTest, LandingPointColourBySide_NetLineIsTheOpponentsHalf) {
    struct Case {
        const char* name;
        float z;
        bool usersHalf;
    };
    for (const Case& c :
         {Case{"user's half", -0.01f, true}, Case{"exactly on the net line", 0, false},
          Case{"opponent's half", 3, false}}) {
        SCOPED_TRACE(c.name);
        // Hides what the previous case showed, so that shown() below is the work of this move
        // alone.
        marker->DisableVisuals();
        marker->ChangeCourtPosition({1, 0.02f, c.z});
        EXPECT_TRUE(shown());
        EXPECT_TRUE(outerShown());
        EXPECT_EQ(marker->isOnPlayersCourt(), c.usersHalf);
        EXPECT_EQ(color(), c.usersHalf ? marker->playerCourtcolor : marker->neutralColor);
    }
}

TEST_F(TargetTest, UsersSwipeShowsThePredictedLandingPoint) {
    const Vec3 from{0, 1, -6};
    const Vec3 aim{0.3f, 0.9f, 0};
    PlayerBehaviour::onPositionWhereStrikeWillOccurCalculated.Raise(from, aim);
    // Worked out with the same function, gravity, court bounds and ball flight that the marker
    // should use, so the check is about passing the right inputs and not about the flight formula.
    const Vec3 expected = BallBehaviour::CalculateLandingPosition(
        from, {aim.x, aim.y}, platform::Physics::gravity().y, MatchManager::courtBounds,
        marker->ball->Flight());
    ExpectScale(marker->gameObject().position(), expected);
    EXPECT_TRUE(shown());
}

TEST_F(TargetTest, CloseAnimation_FactorIsDistanceLessMarginOverStart_EndsAt0_4) {
    marker->ChangeCourtPosition(kLanding);
    PlaceBall(2.2f);
    OpponentShoots();
    EXPECT_TRUE(innerShown());
    EXPECT_TRUE(outerShown());
    // The first step ran inside the shot's announcement and was then reset to full size.
    ExpectScale(outerScale(), marker->outerTargetInitialSize);

    for (float distance : {1.8f, 1.2f, 0.7f, 0.45f, 0.4f}) {
        SCOPED_TRACE(distance);
        PlaceBall(distance);
        engine().Frame();
        // The 0.2 margin comes off the current distance but not off the starting 2.2. At 1.2 the
        // factor is 1.0 / 2.2, about 0.45; at 0.45 it is 0.25 / 2.2, about 0.11. At 0.4 the
        // animation takes its last step, with 0.2 / 2.2, about 0.09.
        ExpectScale(outerScale(), ProximityScale((distance - 0.2f) / 2.2f));
    }
    // Ended: the ball moving away again no longer changes the ring.
    PlaceBall(1.5f);
    engine().RunFrames(3);
    ExpectScale(outerScale(), ProximityScale(0.2f / 2.2f));
}

TEST_F(TargetTest, CloseAnimation_BallAlreadyWithin0_2_ShowsBothRingsAtFullSize) {
    marker->ChangeCourtPosition(kLanding);
    // Inside the margin the factor would be negative, (0.15 - 0.2) / 0.15, so the rings must keep
    // their full size instead of closing.
    PlaceBall(0.15f);
    OpponentShoots();
    engine().RunFrames(2);
    EXPECT_TRUE(innerShown());
    EXPECT_TRUE(outerShown());
    ExpectScale(outerScale(), marker->outerTargetInitialSize);
    ExpectScale(marker->innerTarget->localScale(), marker->innerTargetInitialSize);
}

TEST_F(TargetTest, StrikeStopsTheCloseAnimationAndHidesTheResetMarker) {
    marker->ChangeCourtPosition(kLanding);
    PlaceBall(2.2f);
    OpponentShoots();
    // Shrinks the ring to a factor of 0.8 / 2.2 before the strike, so that full size afterwards
    // proves a reset.
    PlaceBall(1.0f);
    engine().Frame();
    GlobalManager::onPlayerAttack.Raise();
    // Were the animation still running, this nearer ball would shrink the ring again to 0.4 / 2.2
    // in the next frame.
    PlaceBall(0.6f);
    engine().Frame();
    ExpectScale(outerScale(), marker->outerTargetInitialSize);
    EXPECT_FALSE(shown());
}

TEST_F(TargetTest, TwoServeSetUpsInARow_AttachToTheInputSwitchOnce) {
    // Counted relative to what is already attached, since the event may have other subscribers.
    const std::size_t before = InputManager::onSetEnable.SubscriberCount();
    GlobalManager::putPlayerToServe.Trigger();
    GlobalManager::putEnemyToServe.Trigger();
    GlobalManager::putPlayerToServe.Trigger();
    EXPECT_EQ(InputManager::onSetEnable.SubscriberCount(), before + 1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(innerShown());

    // Raised with false first, to show that only switching the input on gives the marker its
    // attack colour.
    InputManager::onSetEnable.Raise(false);
    EXPECT_NE(color(), marker->playerCanAttackColor);
    InputManager::onSetEnable.Raise(true);
    EXPECT_EQ(color(), marker->playerCanAttackColor);
}

TEST_F(TargetTest, AfterAPoint_OnlyTheInnerRingInTheScorersColour_UntilTheNextServeSetUp) {
    struct Case {
        const char* name;
        Event<void(bool)>& scored;
        // A pointer to member, because the marker's colours are read from the instance that each
        // test builds.
        Rgba TargetBehaviour::*colour;
    };
    for (const Case& c :
         {Case{"user scores", GlobalManager::onPlayerScore, &TargetBehaviour::playerPointColor},
          Case{"opponent scores", GlobalManager::onEnemyScore,
               &TargetBehaviour::enemyPointColor}}) {
        SCOPED_TRACE(c.name);
        // A serve set-up attaches the marker to the input switch, so the switch raised after the
        // point could recolour it if the point did not prevent that.
        GlobalManager::putPlayerToServe.Trigger();
        marker->ChangeCourtPosition(kLanding);
        c.scored.Raise(true);
        EXPECT_TRUE(innerShown());
        EXPECT_FALSE(outerShown());
        InputManager::onSetEnable.Raise(true);
        EXPECT_EQ(color(), marker->*c.colour);

        // The next set-up ends the scorer's colour: the same switch now takes effect again.
        GlobalManager::putEnemyToServe.Trigger();
        InputManager::onSetEnable.Raise(true);
        EXPECT_EQ(color(), marker->playerCanAttackColor);
    }
}

// The checks fall inside the phases, away from their edges: 0.15 s is in the first visible one,
// 0.4 s in the hidden one from 0.25 to 0.5, and 0.65 s in the next visible one. The last wait
// reaches 1.15 s, where an unstopped blink would be visible from 1.0 to 1.25.
TEST_F(TargetTest, UsersControlBlinksEachPhaseForOneOverBlinkInterval) {
    marker->blinkInterval = 4;  // phases of 0.25 s
    GlobalManager::onCharacterControlBall.Raise(Character::Player);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(outerShown());
    EXPECT_FALSE(innerShown());
    engine().RunFor(0.15);
    EXPECT_TRUE(shown());
    engine().RunFor(0.25);
    EXPECT_FALSE(shown());
    // A second control does not restart the blink.
    GlobalManager::onCharacterControlBall.Raise(Character::Player);
    EXPECT_FALSE(shown());
    engine().RunFor(0.25);
    EXPECT_TRUE(shown());

    GlobalManager::onCharacterControlBall.Raise(Character::Oponnent);
    EXPECT_FALSE(shown());
    GlobalManager::onPlayerAttack.Raise();
    engine().RunFor(0.5);  // into what would be the next visible phase
    EXPECT_FALSE(shown());
}

TEST_F(TargetTest, MatchEndHidesTheMarkerAQuarterSecondLater) {
    marker->ChangeCourtPosition(kLanding);
    GlobalManager::onPlayerWin.Raise();
    // The looks at 0.2 s and 0.3 s lie on either side of the quarter second.
    engine().RunFor(0.2);
    EXPECT_TRUE(shown());
    engine().RunFor(0.1);
    EXPECT_FALSE(shown());
}

// Players who cannot tell the hues apart still tell the situations apart by brightness.
TEST_F(TargetTest, DefaultColoursDifferInBrightness) {
    // The usual Rec. 709 weights, in which green counts most and blue least, applied to the colour
    // components as they are stored.
    auto luminance = [](Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const std::array<Rgba, 5> colours{marker->neutralColor, marker->playerPointColor,
                                      marker->playerCanAttackColor, marker->playerCourtcolor,
                                      marker->enemyPointColor};
    // Compares all ten pairs. With five colours more than 0.12 apart, the darkest and the
    // brightest differ by more than 0.48, so changing one colour means checking it against the
    // other four.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            EXPECT_GT(std::fabs(luminance(colours[i]) - luminance(colours[j])), 0.12f)
                << "colours " << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace kickrally::aids_test
