/*
 * Takes an opponent that may control the ball through missing, controlling, holding and finally
 * striking it. Two delegates hooked in SetUp record what it announces: controls collects the side
 * that took control and attacks counts strikes. Enemy() builds the opponent on first use and
 * copies flags out of opponentConfig, so a test sets those flags before anything that calls it.
 * Some tests fly a whole shot through the fixture's events; others use ReadyToControl to set the
 * waiting state by hand and then call Control or OnFinishControl directly.
 */
#include <string>
#include <vector>

#include "character_fixture.hpp"

namespace kickrally::characters_test {
namespace {

constexpr Vec3 kBallAtControl{0.4f, 1.6f, 4};

// The controlling opponent's table: every strike is met at 1.3 and controlled over 0.5 s.
std::vector<StrikesConfig> ControlStrikes() {
    std::vector<StrikesConfig> table;
    for (Attacks attack : {Attacks::KickSoccerBall, Attacks::Kneeing, Attacks::clutch}) {
        StrikesConfig s = Strike(attack, 0.9f, 0.2f, 1.15f);
        s.control = Controlls::LowControl;
        s.timeToControlBall = 0.5f;
        // Strike() set the control point at the strike height of 0.9. Raising it to 1.3 keeps the
        // two points apart, so a test can tell a held ball from a struck one.
        s.ballPositionInControl = {0, 1.3f, 0.4f};
        table.push_back(s);
    }
    return table;
}

class BallControlTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        opponentConfig.names = {"Nina", "Nina Solano"};
        opponentConfig.controlBall = true;
        // The events are static and outlive the test, so the delegates are kept as members:
        // TearDown must remove these same objects, or a later raise would call into a destroyed
        // fixture.
        GlobalManager::onCharacterControlBall += controlled_;
        GlobalManager::onPlayerAttack += attacked_;
    }

    void TearDown() override {
        GlobalManager::onCharacterControlBall -= controlled_;
        GlobalManager::onPlayerAttack -= attacked_;
        CharacterTest::TearDown();
    }

    EnemyBehaviour& Enemy() {
        if (!enemy_) {
            // BuildEnemy copies controlBall and calculateStrikeBefore once and keeps a pointer to
            // the rest, so changing those two flags in opponentConfig after this has no effect on
            // the opponent.
            enemy_ = &BuildEnemy(opponentConfig, ControlStrikes());
        }
        return *enemy_;
    }
    Animator& animator() { return *Enemy().playerAnimator; }

    // The opponent stands where the ball comes, waiting for it, with a strike chosen.
    void ReadyToControl() {
        Enemy().waitingToDefend = true;
        Enemy().inPosition = true;
        Enemy().ballControlled = ball;
        // Entry 0 is the KickSoccerBall strike: height 0.9, lead 0.2, velocity 1.15. The opponent
        // holds its own copy, so tests can edit it without touching the table.
        Enemy().currentStrikeConfig = Enemy().strikesConfig[0];
        ball->gameObject().SetPosition(kBallAtControl);
    }
    Vec3 BallAt() const { return ball->gameObject().position(); }
    Vec3 FakeAt() { return Enemy().fakeBall->position(); }

    CharacterConfig opponentConfig;
    std::vector<Character> controls;
    int attacks = 0;

  private:
    EnemyBehaviour* enemy_ = nullptr;
    Delegate<void(Character)> controlled_ = Delegate<void(Character)>::FromFunction(
        [this](Character side) { controls.push_back(side); });
    Delegate<void()> attacked_ = Delegate<void()>::FromFunction([this] { ++attacks; });
};

TEST_F(BallControlTest, AnOpponentNotThereWhenTheControlIsDueMisses) {
    opponentConfig.reactionTime = 0.1f;  // it starts walking too late
    // Building runs 0.2 s of game time, so it has to come before BallFalls or it would eat into
    // the 1 s flight.
    Enemy();
    BallFalls(1.0f);
    UserShotLandsAt({2.5f, 0.02f, 2}, 1.0f);
    // With a reaction time of 0.1 the walk would begin about 0.9 s into the fall, so at 0.6 s the
    // opponent has not moved and the miss must already have shown.
    RunFor(0.6);
    EXPECT_TRUE(Took(animator(), "miss"));
    EXPECT_FALSE(Took(animator(), "strike"));
    EXPECT_TRUE(controls.empty());
}

TEST_F(BallControlTest, AnOpponentInPlaceWhenTheControlIsDueControls) {
    // Met a few steps in front of the opponent, well before the control is due.
    Enemy();
    ball->gameObject().SetPosition({0, 2, 4.2f});
    BallFalls(1.0f);
    UserShotLandsAt({0.3f, 0.02f, 4.6f}, 1.0f);
    RunFor(0.6);
    EXPECT_FALSE(Took(animator(), "miss"));
    EXPECT_TRUE(Took(animator(), "strike"));
    EXPECT_TRUE(animator().GetBool("doControl"));
    EXPECT_EQ(controls, (std::vector<Character>{Character::Oponnent}));
    EXPECT_EQ(ball->lastCharacterHit, Character::Oponnent);
    EXPECT_FALSE(ball->canMakePoint);
}

TEST_F(BallControlTest, ControlWhileNotWaitingToDefendDoesNothing) {
    ReadyToControl();
    // ReadyToControl has put everything else in place, so this flag alone is what makes Control do
    // nothing.
    Enemy().waitingToDefend = false;
    Enemy().Control(Controlls::Control3, Attacks::Kneeing);
    RunFor(0.6);
    EXPECT_TRUE(controls.empty());
    EXPECT_FALSE(Took(animator(), "strike"));
    EXPECT_EQ(animator().GetInteger("control"), 0);
    EXPECT_FALSE(animator().GetBool("doControl"));
    EXPECT_EQ(BallAt(), kBallAtControl);
}

TEST_F(BallControlTest, WithoutDrawingBeforehandTheBallWaitsThenSticksToTheFakeBall) {
    ReadyToControl();
    Enemy().Control(Controlls::LowControl, Attacks::KickSoccerBall);
    EXPECT_EQ(animator().GetInteger("control"), static_cast<int>(Controlls::LowControl));
    // 0.4 s lies inside the 0.5 s control time, and the 0.2 s run further down passes its end.
    RunFor(0.4);
    EXPECT_EQ(BallAt(), kBallAtControl) << "not moved during the control time";
    RunFor(0.2);
    EXPECT_EQ(BallAt(), FakeAt());
    // Lifting the fake ball by 0.5 separates a ball that keeps following from one that was placed
    // there once; a single frame has to be enough to catch up.
    Enemy().fakeBall->SetPosition(FakeAt() + Vec3{0, 0.5f, 0});
    engine().Frame();
    EXPECT_EQ(BallAt(), FakeAt()) << "it follows the fake ball";
}

TEST_F(BallControlTest, DrawingBeforehandTheBallGlidesToTheFakeBallThenSticks) {
    // Must come before ReadyToControl, which builds the opponent and so fixes this flag.
    opponentConfig.calculateStrikeBefore = true;
    ReadyToControl();
    const Vec3 fake = FakeAt();
    Enemy().Control(Controlls::LowControl, Attacks::KickSoccerBall);
    RunFor(0.25);
    // 0.25 s is half of the 0.5 s control. The fake ball is at about (0, 1.3, 4.65), so the
    // midpoint is about (0.2, 1.45, 4.33); the tolerance of 0.1 is roughly an eighth of the 0.82
    // long path.
    const Vec3 halfway = Vec3::Lerp(kBallAtControl, fake, 0.5f);
    EXPECT_LT(Vec3::Distance(BallAt(), halfway), 0.1f) << "about halfway through the glide";
    RunFor(0.35);
    EXPECT_EQ(BallAt(), FakeAt());
}

TEST_F(BallControlTest, TheStrikeAfterAControlStartsAtOnceWhenTheBallIsAlreadyLow) {
    ReadyToControl();
    Enemy().currentStrikeConfig->timeBallFallInAttack = 0;
    // At 0.5 the ball is already under the strike height of 0.9, so there is nothing to wait for.
    // No frame runs before the checks: the strike has to happen inside OnFinishControl.
    ball->gameObject().SetPosition({0.4f, 0.5f, 4});
    Enemy().OnFinishControl();
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(Took(animator(), "doAttackInControl"));
    EXPECT_EQ(animator().GetInteger("attack"), static_cast<int>(Attacks::KickSoccerBall));
    EXPECT_FLOAT_EQ(MatchManager::currentAttackGravityModifier, 1.15f);
    // The offset is added in world axes, not turned with the opponent, so from (0, 0, 5) the
    // expected point is (0, 0.9, 5.4).
    EXPECT_EQ(BallAt(), Enemy().gameObject().position() + Vec3(0, 0.9f, 0.4f))
        << "a zero lead time puts the ball at the strike point at once";
}

TEST_F(BallControlTest, AStrikeHeightTheHeldBallCannotReachEndsTheWaitAndStrikes) {
    ReadyToControl();
    // The ball is held at 1.6 and never comes down to 0, so only a time limit can end the wait.
    Enemy().currentStrikeConfig->ballHeightToStrike = 0;
    std::vector<std::string> warnings;
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Warning) {
                warnings.push_back(message);
            }
        });
    Enemy().OnFinishControl();
    // The control clip holds the ball up at the control point.
    for (int frame = 0; frame < 100; ++frame) {
        // Put back before each frame so that nothing lets the ball sink. The first 100 frames last
        // about 1.67 s without a strike; 40 more bring it to about 2.33 s, so the limit has to
        // fall between the two.
        ball->gameObject().SetPosition(kBallAtControl);
        RunFor(1.0 / 60);
    }
    EXPECT_EQ(attacks, 0) << "well within the time a juggle takes, the wait goes on";
    for (int frame = 0; frame < 40; ++frame) {
        ball->gameObject().SetPosition(kBallAtControl);
        RunFor(1.0 / 60);
    }
    // The listener refers to the local warnings vector, so it is removed before the ASSERT below,
    // which can leave the test early.
    platform::Log::Unsubscribe(id);
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(Took(animator(), "doAttackInControl"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("strike height 0.00"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace kickrally::characters_test
