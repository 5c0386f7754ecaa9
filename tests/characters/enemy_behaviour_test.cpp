/*
 * Checks where the opponent aims, how its precision budget runs out and is refilled, how it meets
 * shots that go out, special kicks and balls that need a dive, and that an animator refresh does
 * not cut off its routines. The fixture records the target of each hit and answers the opponent's
 * question about where the user stands. Aim tests call the hit methods directly through
 * ShotsInPlay; the others announce a shot and let the engine run. Enemy() builds the opponent on
 * first use, so flags in opponentConfig are set before it.
 */
#include <vector>

#include "character_fixture.hpp"
#include "foundation/timed_routines.hpp"
#include "match_aids/special_controller.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally::characters_test {
namespace {

std::vector<StrikesConfig> OpponentStrikes() {
    return {Strike(Attacks::Header, 1.5f, 0.25f, 1.1f), Strike(Attacks::Kneeing, 0.6f, 0.2f, 1.1f),
            Strike(Attacks::strongKick, 1.0f, 0.2f, 1.3f)};
}

// An accurate shot goes near the user, 15 % to 35 % deep into the user's half; a wide one
// anywhere across, just short of the net.
bool Accurate(Vec2 target) {
    // Looks at depth alone. The range ends at 0.35 and the wide one starts at 0.405, so no target
    // can pass both checks.
    return target.y >= 0.15f && target.y <= 0.35f;
}
bool Wide(Vec2 target) {
    return target.x >= 0 && target.x <= 1 && target.y >= 0.405f && target.y <= 0.495f;
}

class EnemyTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        opponentConfig.names = {"Pip", "Pip Marlow"};
        opponentConfig.controlBall = false;
        opponentConfig.speed = 5;
        GlobalManager::onEnemyHitBall += shot_;
        // Answers with userPosition as it is when asked, so a test can move the user at any time
        // before the hit.
        GlobalManager::GetPlayerPositionInCourt += userAt_;
    }

    void TearDown() override {
        GlobalManager::onEnemyHitBall -= shot_;
        GlobalManager::GetPlayerPositionInCourt -= userAt_;
        CharacterTest::TearDown();
    }

    EnemyBehaviour& Enemy() {
        if (!enemy_) {
            enemy_ = &BuildEnemy(opponentConfig, OpponentStrikes());
        }
        return *enemy_;
    }

    // A point begins with the user to serve; then the opponent hits `count` shots in play, each
    // of them with the ball in hand (so each counts in its hits of the rally).
    void ShotsInPlay(int count) {
        // Starts a new rally with a full budget; tests that call ShotsInPlay repeatedly depend on
        // this.
        Enemy().PutPlayerToServe();
        // Set after the serve set-up, so that the hits count as shots in play and not as serves.
        MatchManager::currentMatchState = MatchState::Play;
        for (int i = 0; i < count; ++i) {
            Enemy().ballControlled = ball;
            Enemy().OnAttackHitBall();
        }
    }

    CharacterConfig opponentConfig;
    Vec2 userPosition{0.5f, 0.2f};
    std::vector<Vec2> targets;

  private:
    EnemyBehaviour* enemy_ = nullptr;
    Delegate<void(Vec2, float)> shot_ = Delegate<void(Vec2, float)>::FromFunction(
        [this](Vec2 target, float) { targets.push_back(target); });
    Delegate<Vec2()> userAt_ = Delegate<Vec2()>::FromFunction([this] { return userPosition; });
};

TEST_F(EnemyTest, WithNoBudgetOnlyTheFirstHitOfTheRallyAimsAtTheUser) {
    opponentConfig.precisionLife = 0;
    ShotsInPlay(4);
    // The checks below index targets, so a missing shot has to stop the test here.
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_TRUE(Accurate(targets[0])) << "its hits of the rally are still below 2";
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Wide(targets[i])) << "shot " << i;
    }
}

TEST_F(EnemyTest, ItsServeIsAimedAtTheUserWhateverTheBudget) {
    opponentConfig.precisionLife = 0;
    ShotsInPlay(3);
    // With the budget at 0 and three hits already made, another shot in play would go wide; only
    // serving can make this one accurate.
    MatchManager::currentMatchState = MatchState::Serving;
    Enemy().ballControlled = ball;
    Enemy().OnHitBallServing();
    EXPECT_TRUE(Accurate(targets.back()));
}

TEST_F(EnemyTest, AFullBudgetOfFiveKeepsAtLeastTheFirstFiveShotsAccurate) {
    opponentConfig.precisionLife = 5;
    for (int seed = 0; seed < 25; ++seed) {
        // A new seed for each round holds the promise against 25 different random sequences, and
        // clearing targets ties a failure to its own seed.
        platform::Random::Seed(seed);
        targets.clear();
        ShotsInPlay(5);
        for (Vec2 target : targets) {
            EXPECT_TRUE(Accurate(target)) << "seed " << seed;
        }
    }
}

TEST_F(EnemyTest, TheBudgetIsRefilledAtEachServeSetUp) {
    opponentConfig.precisionLife = 2;
    ShotsInPlay(6);
    // Shows that some of the budget was really spent; without this the refill check could pass on
    // a value that never changed.
    EXPECT_LT(opponentConfig.currentPrecisionLife, 2);
    Enemy().PutEnemyToServe();
    EXPECT_EQ(opponentConfig.currentPrecisionLife, 2);
}

TEST_F(EnemyTest, AUserInTheCornerGetsTargetsHeldAtTheEdgeOfTheAccurateBox) {
    // The corner lies outside the accurate box, so x is held at exactly 0.15 and y starts from the
    // lower edge of 0.15.
    userPosition = {0, 0};
    // Far more than 200 shots can use up, so none of them turns wide.
    opponentConfig.precisionLife = 1000;
    ShotsInPlay(200);
    for (Vec2 target : targets) {
        EXPECT_EQ(target.x, 0.15f);
        EXPECT_GE(target.y, 0.15f);
        EXPECT_LE(target.y, 0.2f);
    }
}

TEST_F(EnemyTest, AShotGoingOutLeavesItWhereItStandsAndItStopsListening) {
    // Built first, so that it is listening when the shot is announced and its 0.2 s of set-up does
    // not shorten the flight.
    Enemy();
    BallFalls(1.0f);
    UserShotLandsAt({5, 0.02f, 6}, 1.0f, false);
    // A second landing, inside and close by, without a new hit. An opponent still listening would
    // walk to it and strike.
    GlobalManager::onBallCalculatedPosition.Raise(ball, {0.3f, 0.02f, 4}, {}, 1.0f, true, false);
    RunFor(1.2);
    EXPECT_EQ(Enemy().gameObject().position(), Vec3(0, 0, 5));
    EXPECT_FALSE(Enemy().waitingToDefend);
    EXPECT_FALSE(Took(*Enemy().playerAnimator, "strike"));
}

TEST_F(EnemyTest, AUsersSpecialKickIsMetAtItsOwnPointAndKnocksTheOpponentOver) {
    Enemy().ballPositionInRecevingSpecial = {0, 0, -0.3f};
    // Has to be set before the shot is announced, since this is what makes it a special kick.
    SpecialController::specialEnable = true;
    BallFalls(1.2f);
    UserShotLandsAt({0.3f, 0.02f, 4.8f}, 1.2f);
    RunFor(1.3);
    EXPECT_TRUE(Took(*Enemy().playerAnimator, "hittedByBall"));
    EXPECT_FALSE(Took(*Enemy().playerAnimator, "strike"));
    const Vec3 at = Enemy().gameObject().position();
    EXPECT_NEAR(at.x, 0.3f, 1e-4f);
    // The opponent stands at the landing point minus its receiving offset: 4.8 - (-0.3) = 5.1.
    EXPECT_NEAR(at.z, 5.1f, 1e-4f);
}

// A diving opponent: it dives when the ball is tackleTime from the ground.
class TackleTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Comes before the first Enemy() call, which copies the flag into the opponent.
        opponentConfig.enableTackle = true;
        // Longer than any flight in these tests, so the opponent sets off at once and only
        // distance decides between walking and diving.
        opponentConfig.reactionTime = 9;
        Enemy().tackleTime = 0.25f;
        Enemy().ballPositionInTackle = {0, 0.4f, -0.6f};
    }
};

TEST_F(TackleTest, ABallTooFarToReachOnFootIsMetWithADive) {
    // About 5.3 from where the opponent stands at (0, 0, 5); at speed 5 it covers only about 4 in
    // the 0.8 s of flight.
    const Vec3 landing{3.5f, 0.02f, 1};
    BallFalls(0.8f);
    UserShotLandsAt(landing, 0.8f);
    RunFor(0.5);
    EXPECT_FALSE(Took(*Enemy().playerAnimator, "tackle")) << "0.3 s of flight are left";
    // The dive is due with 0.25 s left, 0.55 s into the flight, between the checks at 0.5 s and
    // 0.6 s.
    RunFor(0.1);
    EXPECT_TRUE(Took(*Enemy().playerAnimator, "tackle"));
    RunFor(1.5);
    const Vec3 at = Enemy().gameObject().position();
    EXPECT_NEAR(at.x, landing.x - 0, 1e-4f);
    // The dive ends at the landing point minus the tackle offset, 1 + 0.6 = 1.6. Height is left
    // out of it: the opponent stays on the ground despite the offset's 0.4.
    EXPECT_NEAR(at.z, landing.z + 0.6f, 1e-4f);
    EXPECT_EQ(at.y, 0);
    EXPECT_FALSE(Took(*Enemy().playerAnimator, "strike")) << "a dive plays no strike";
    // Took reset the trigger when it was read above, so finding it set here would mean a second
    // dive.
    EXPECT_FALSE(Took(*Enemy().playerAnimator, "tackle")) << "one dive";
}

TEST_F(TackleTest, ABallWithinReachIsReturnedOnFoot) {
    BallFalls(1.2f);
    UserShotLandsAt({0.3f, 0.02f, 4.8f}, 1.2f);
    RunFor(1.3);
    EXPECT_FALSE(Took(*Enemy().playerAnimator, "tackle"));
    EXPECT_TRUE(Took(*Enemy().playerAnimator, "strike"));
    // The table does hold a strongKick, at height 1.0, but a return on foot must not choose it.
    EXPECT_NE(Enemy().playerAnimator->GetInteger("attack"), static_cast<int>(Attacks::strongKick));
}

}  // namespace
}  // namespace kickrally::characters_test

namespace kickrally::characters_test {
namespace {

class EnemyAnimatorRefresh : public EnemyTest {
  protected:
    // A routine of the opponent's that is still running when the refresh comes.
    void StartRoutine() {
        // The routine belongs to the opponent, so restarting its object would lose it and leave
        // routineFinished false. It lasts 1 s, and the tests run 1.2 s to see it end.
        TimedRoutines::DoAfterTime(
            1.0f, [this] { routineFinished = true; }, Enemy());
    }
    bool routineFinished = false;
};

TEST_F(EnemyAnimatorRefresh, TappingToPlayRebindsTheAnimatorAndTheOpponentsRoutinesRunOn) {
    Enemy();
    GlobalManager::onGameStart.Raise();
    // Started after the game start, so that only the tap falls within the routine's second.
    StartRoutine();
    VersusScreen::onTapToPlay.Raise();
    RunFor(1.2);

    EXPECT_TRUE(routineFinished);
    EXPECT_TRUE(Enemy().gameObject().activeSelf());
}

TEST_F(EnemyAnimatorRefresh, TheServeTimeRefreshLeavesTheOpponentsRoutinesRunning) {
    Enemy();
    GlobalManager::onGameStart.Raise();
    StartRoutine();
    // Both serve set-ups run while the routine is under way, so neither may restart the opponent.
    Enemy().PutEnemyToServe();
    Enemy().PutPlayerToServe();
    RunFor(1.2);

    EXPECT_TRUE(routineFinished);
}

TEST_F(EnemyAnimatorRefresh, TappingToPlayShowsAnOpponentNotYetShown) {
    Enemy().gameObject().SetActive(false);
    // The opponent has to hear this event while inactive, and no frame runs before the checks, so
    // it must be shown inside the call.
    VersusScreen::onTapToPlay.Raise();

    EXPECT_TRUE(Enemy().gameObject().activeSelf());
    EXPECT_TRUE(Enemy().playerAnimator->isActiveAndEnabled());
}

}  // namespace
}  // namespace kickrally::characters_test
