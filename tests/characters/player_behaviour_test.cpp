/*
 * Plays the user's side of a rally on the headless engine: swipes, taps, slow motion, and the
 * deadline by which a return must be swiped. Listeners attached in SetUp record the user's hits
 * and the tutorial freezes, while PlayUntilTheBallIsDown notes the time scale and the let-go
 * triggers frame by frame. The character is built at its first use, so a test can set process-wide
 * state such as the tournaments won beforehand. The deadline tests share one course: IncomingShot
 * first, then any touches, then play until the ball is down.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "character_fixture.hpp"
#include "match_aids/special_controller.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/input.hpp"
#include "progression/level_manager.hpp"

namespace kickrally::characters_test {
namespace {

// The user's table: a header high up and a knee low down, plus the special kick.
std::vector<StrikesConfig> UserStrikes() {
    // The velocities 1.0, 1.1 and 1.2 all differ, so the gravity modifier tells which entry was
    // played. Tests also rely on the order: index 2 is the volley.
    return {Strike(Attacks::Header, 1.5f, 0.25f, 1.0f), Strike(Attacks::Kneeing, 0.6f, 0.2f, 1.1f),
            Strike(Attacks::Volley, 1.0f, 0.3f, 1.2f)};
}

class PlayerTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        GlobalManager::onPlayerHitBall.Insert(Delegate<void(Vec2, float)>::FromFunction(
                                                  [this](Vec2 aim, float) { hits.push_back(aim); }),
                                              owner, 0);
        GlobalManager::onFreezeOnTutorial += frozen_;
    }

    void TearDown() override {
        // The delegate captures this fixture and the event outlives it, so a listener left behind
        // would be called on a destroyed object in a later test.
        GlobalManager::onFreezeOnTutorial -= frozen_;
        CharacterTest::TearDown();
    }

    // Builds the character once and runs a frame so that it has started before a test uses it;
    // later calls return the same one.
    PlayerBehaviour& Player() {
        if (!player_) {
            player_ = &BuildPlayer(UserStrikes());
            engine().Frame();
        }
        return *player_;
    }
    Animator& animator() { return *Player().playerAnimator; }

    // The opponent's shot comes over the net toward the user and lands 1.2 s after the
    // announcement; the ball crosses to the user's side 0.3 s in.
    void IncomingShot() {
        GlobalManager::onGameStart.Raise();
        Player().serving = false;
        ball->gameObject().SetPosition({0, 2.5f, 3});
        // Set before the announcement, because a listener asking for the ball's time during it
        // would otherwise be told the default 10 seconds.
        BallFalls(1.2f);
        OpponentShotLandsAt({0.5f, 0.02f, -4}, 1.2f);
        RunFor(0.3);
        ball->gameObject().SetPosition({0, 2, -1});
    }

    // Plays until the ball is down (slow motion stretches that in frames), noting the lowest
    // time scale on the way.
    void PlayUntilTheBallIsDown() {
        // Runs 0.1 s of game time past the landing, so that whatever happens at the deadline has
        // happened. The frame limit ends the loop even if game time stands still.
        for (int frame = 0; frame < 2000 && flight(0) > -0.1f; ++frame) {
            engine().Frame();
            lowestTimeScale = std::min(lowestTimeScale, platform::Time::timeScale());
            // The still animator never uses up a trigger, so it is reset on reading; otherwise one
            // let-go would be counted again in each later frame.
            dontSwipes += Took(animator(), "dontSwipe") ? 1 : 0;
        }
    }

    std::vector<Vec2> hits;
    int freezes = 0;
    int dontSwipes = 0;
    float lowestTimeScale = 1;

  private:
    PlayerBehaviour* player_ = nullptr;
    Delegate<void()> frozen_ = Delegate<void()>::FromFunction([this] { ++freezes; });
};

struct AimCase {
    const char* name;
    Vec2 swipe;
    Vec2 aim;
};

// The upward aim follows (swipe + 1.2) / 2 and is held at 0.625 or above: 0 gives 0.6 and is
// raised to 0.625, 0.5 gives 0.85, and 1 gives 1.1. Sideways, the aim is held between -0.15 and
// 1.15, slightly outside the 0 to 1 range.
const AimCase kAims[] = {
    {"StillSwipeAimsAtTheMiddleJustPastTheNet", {0, 0}, {0.5f, 0.625f}},
    {"FullSwipeUpAndRightAimsAtTheFarCorner", {1, 1}, {1.1f, 1.1f}},
    {"FarLeftAndDownIsHeldAtTheLeftEdgeJustPastTheNet", {-2, -1}, {-0.15f, 0.625f}},
    {"FarRightIsHeldAtTheRightEdge", {2, 0.5f}, {1.15f, 0.85f}},
};

class SwipeAim : public PlayerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(SwipeAim, ServeAimsWhereTheSwipeMaps) {
    const AimCase& c = GetParam();
    // A newly built character is still serving, so its first swipe is taken as the serve.
    Player().OnSwipe(c.swipe, 0.2f);
    EXPECT_NEAR(Player().attackAngle.x, c.aim.x, 1e-6f);
    EXPECT_NEAR(Player().attackAngle.y, c.aim.y, 1e-6f);
    EXPECT_EQ(Player().attackAngle.z, 0);
    EXPECT_TRUE(Took(animator(), "serve"));
    EXPECT_FALSE(Player().serving);
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeAim, ::testing::ValuesIn(kAims),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ASwipeWhileNeitherServingNorAllowedToAttackIsIgnored) {
    Player().serving = false;
    // Preset to something this swipe would not produce (it maps to 1.1, 1.1), so an overwritten
    // aim would show.
    Player().attackAngle = {0.3f, 0.7f, 0};
    Player().OnSwipe({1, 1}, 0.2f);
    EXPECT_EQ(Player().attackAngle, Vec3(0.3f, 0.7f, 0));
    EXPECT_FALSE(Took(animator(), "serve"));
    EXPECT_FALSE(Took(animator(), "strike"));
}

struct SlowMotionCase {
    const char* name;
    int tournamentsWon;
    float scale;
};

const SlowMotionCase kSlowMotions[] = {
    {"NoTournamentWon", 0, 0.2f},
    {"OneTournamentWon", 1, 0.5f},
    {"TwoTournamentsWon", 2, 0.85f},
    {"ManyTournamentsWon", 5, 0.85f},
};

class SlowMotion : public PlayerTest, public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(SlowMotion, EasesToTheScaleForTheTournamentsWon) {
    LevelManager::tournamentsWon = GetParam().tournamentsWon;
    EXPECT_EQ(Player().slowDownTimeScale, GetParam().scale);
    Player().SlowDownToParry();
    RunFor(0.3);
    // Compared exactly: the ease has to finish on the scale itself, not merely close to it.
    EXPECT_EQ(platform::Time::timeScale(), GetParam().scale);
    Player().RevertSlowDown();
    RunFor(0.15);
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tournaments, SlowMotion, ::testing::ValuesIn(kSlowMotions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TapsMoveTheUserOnlyFromItsOwnShotToTheOpponentsNext) {
    BallFalls(2);
    // A refused spot is never where the character already stands, so false really means that it
    // did not walk there. The first two refused spots are accepted in the next phase, which shows
    // that the phase decides and not the spot.
    auto tapTakesItThere = [&](Vec3 spot) {
        InputManager::onClick.Raise(spot);
        RunFor(1.5);
        return Player().gameObject().position() == spot;
    };
    EXPECT_FALSE(tapTakesItThere({1, 0, -3})) << "before the first serve";
    GlobalManager::onPlayerHitBallServing.Raise({0.5f, 0.85f}, 1);
    EXPECT_TRUE(tapTakesItThere({1, 0, -3})) << "after the serve";
    GlobalManager::onEnemyHitBall.Raise({0.5f, 0.25f}, 1);
    EXPECT_FALSE(tapTakesItThere({-1, 0, -4})) << "while the opponent's shot comes";
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.85f}, 1);
    EXPECT_TRUE(tapTakesItThere({-1, 0, -4})) << "after a return";
    GlobalManager::onBallHitGround.Raise(ball);
    EXPECT_FALSE(tapTakesItThere({0, 0, -5})) << "after the ball is down";
}

TEST_F(PlayerTest, AFullSpecialMeterMakesTheStrikeTheTablesFirstVolley) {
    SpecialController::willEnableSpecialInNextHit = [] { return true; };
    // With no times listed, each height answers 10 seconds, so the header and the knee both fit
    // and the ordinary choice would skip the volley.
    BallTimes({});
    Player().CalculateStrike(ball);
    ASSERT_TRUE(Player().currentStrikeConfig.has_value());
    EXPECT_EQ(*Player().currentStrikeConfig, UserStrikes()[2]);
}

TEST_F(PlayerTest, WithoutASwipeTheDeadlineLetsTheBallGoOnce) {
    TutorialManager::didFirstReturn = true;
    IncomingShot();
    PlayUntilTheBallIsDown();
    EXPECT_LT(lowestTimeScale, 0.5f) << "the game slowed down for the return";
    EXPECT_EQ(dontSwipes, 1);
    EXPECT_EQ(platform::Time::timeScale(), Player().originalTimeScale);
    ASSERT_FALSE(inputSwitches.empty());
    // Only the last switch matters here: input may go on and off during the shot but must end up
    // off.
    EXPECT_FALSE(inputSwitches.back());
    EXPECT_FALSE(Took(animator(), "strike"));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(freezes, 0);
}

TEST_F(PlayerTest, ASwipeInProgressAtTheDeadlineIsCompletedAndPlayed) {
    TutorialManager::didFirstReturn = true;
    IncomingShot();
    // A thumb goes down and moves up half a screen width, and is still down at the deadline.
    platform::InputDriver& finger = engine().input();
    finger.TouchDown(1, {540, 300});
    engine().Frame();
    finger.TouchMove(1, {540, 840});
    PlayUntilTheBallIsDown();

    EXPECT_EQ(dontSwipes, 0);
    EXPECT_FALSE(input->inputStarted) << "the gesture was ended at the deadline";
    // The finger moved 540 pixels, half the screen's width, so the swipe is 0.5 and the aim (0.5 +
    // 1.2) / 2 = 0.85.
    EXPECT_NEAR(Player().attackAngle.y, (0.5f + 1.2f) * 0.5f, 1e-4f);
    EXPECT_TRUE(Took(animator(), "strike"));
    // At 5 units a second, a header fits only up to 1.5 / 5 + 0.25 = 0.55 s before the landing,
    // and a knee up to 0.6 / 5 + 0.2 = 0.32 s. Later than that, the knee is still the fallback for
    // having the lowest height.
    EXPECT_EQ(animator().GetInteger("attack"), static_cast<int>(Attacks::Kneeing))
        << "the ball is low by then";
    EXPECT_FLOAT_EQ(MatchManager::currentAttackGravityModifier, 1.1f);
    EXPECT_EQ(platform::Time::timeScale(), Player().originalTimeScale);

    // The strike clip's contact sends the ball back where the swipe aimed.
    Player().OnAnimationEvent("OnAttackHitBall");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].y, 0.85f, 1e-4f);
    // Lifting the finger after the gesture was ended must not count as a second swipe and hit the
    // ball again.
    finger.TouchUp(1, {540, 840});
    engine().RunFrames(3);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(PlayerTest, BeforeTheTutorialsFirstReturnTheDeadlineFreezesInstead) {
    // Needs TutorialManager::didFirstReturn to be false; the shot is the same one that leads to a
    // let-go when it is true.
    IncomingShot();
    PlayUntilTheBallIsDown();
    EXPECT_EQ(freezes, 1);
    EXPECT_EQ(dontSwipes, 0);
    ASSERT_FALSE(inputSwitches.empty());
    EXPECT_TRUE(inputSwitches.back()) << "the user can still swipe in the tutorial's freeze";
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace kickrally::characters_test
