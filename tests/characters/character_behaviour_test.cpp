/*
 * Pins down how CharacterBehaviour picks a strike, whether a parry goes through, and when a walk
 * counts as arrived. The choice tests put a bare component on an object and answer its questions
 * about the ball from a map of fixed times, so the result follows from the strike table and those
 * times. The parry cases set by hand the state that a strike's choice would leave, then call
 * DoParryAttack directly. The walk tests build a whole user's character, give it a ball in the air
 * and ask it to move.
 */
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "character_fixture.hpp"

namespace kickrally::characters_test {
namespace {

class StrikeChoiceTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        // No animator, mover or configuration is attached, so CalculateStrike has to manage with
        // the table and the ball's times.
        chooser = &engine().CreateObject("Chooser").AddComponent<CharacterBehaviour>();
    }

    CharacterBehaviour* chooser = nullptr;
};

struct ChoiceCase {
    const char* name;
    std::vector<StrikesConfig> table;
    // Looked up by exact float key, so a key must be written with the same literal as the strike's
    // height. A height that is not listed answers 10 seconds.
    std::map<float, float> timesToHeight;
    std::size_t expected;  // index in the table
};

const ChoiceCase kChoices[] = {
    {"SoonestHeightThatStillLeavesItsLeadTime",
     {Strike(Attacks::Header, 0.5f, 0.2f), Strike(Attacks::Kneeing, 1.0f, 0.2f),
      Strike(Attacks::KickSoccerBall, 1.5f, 0.2f)},
     {{0.5f, 0.8f}, {1.0f, 0.6f}, {1.5f, 0.3f}},
     2},
    {"TooLateForTheHighestTakesTheNext",
     {Strike(Attacks::Header, 0.5f, 0.2f), Strike(Attacks::Kneeing, 1.0f, 0.2f),
      Strike(Attacks::KickSoccerBall, 1.5f, 0.2f)},
     {{0.5f, 0.8f}, {1.0f, 0.6f}, {1.5f, 0.1f}},
     1},
    {"ExactlyTheLeadTimeStillCounts",
     {Strike(Attacks::Header, 0.5f, 0.2f), Strike(Attacks::KickSoccerBall, 1.5f, 0.2f)},
     {{0.5f, 0.8f}, {1.5f, 0.2f}},
     1},
    {"NoneFarEnoughPlaysTheLowestHeight",
     {Strike(Attacks::Header, 1.0f, 0.2f), Strike(Attacks::Kneeing, 0.5f, 0.2f),
      Strike(Attacks::KickSoccerBall, 1.5f, 0.2f)},
     {{0.5f, 0.1f}, {1.0f, 0.05f}, {1.5f, -0.1f}},
     1},
    {"TiesGoToTheEarlierEntry",
     {Strike(Attacks::Kneeing, 1.0f, 0.2f), Strike(Attacks::Header, 1.0f, 0.2f)},
     {{1.0f, 0.6f}},
     0},
    {"TiesForTheLowestGoToTheEarlierEntry",
     {Strike(Attacks::clutch, 0.5f, 0.2f), Strike(Attacks::Header, 0.5f, 0.2f),
      Strike(Attacks::Kneeing, 1.0f, 0.2f)},
     {{0.5f, 0.0f}, {1.0f, -0.1f}},
     0},
    {"VolleyIsNeverChosenEvenWhenItFitsBest",
     {Strike(Attacks::Volley, 1.5f, 0.2f), Strike(Attacks::Header, 1.0f, 0.2f)},
     {{1.5f, 0.3f}, {1.0f, 0.6f}},
     1},
    {"VolleyIsNeverTheLowestFallback",
     {Strike(Attacks::Header, 1.0f, 0.2f), Strike(Attacks::Volley, 0.2f, 0.2f)},
     {{1.0f, 0.0f}, {0.2f, 0.0f}},
     0},
};

class StrikeChoice : public StrikeChoiceTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(StrikeChoice, ChoosesTheExpectedEntry) {
    const ChoiceCase& c = GetParam();
    chooser->strikesConfig = c.table;
    BallTimes(c.timesToHeight);
    chooser->CalculateStrike(ball);
    ASSERT_TRUE(chooser->currentStrikeConfig.has_value());
    // The whole entry is compared, so the tie cases can tell entries of equal height apart by
    // their attack.
    EXPECT_EQ(*chooser->currentStrikeConfig, c.table[c.expected]);
}

INSTANTIATE_TEST_SUITE_P(Tables, StrikeChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrikeChoiceTest, StrikeDrawnBeforehandComesOnlyFromItsPool) {
    const Attacks beyondClutch = static_cast<Attacks>(7);
    chooser->calculateStrikeBefore = true;
    chooser->strikesConfig = {
        Strike(Attacks::Header, 1.7f, 0.1f),         Strike(Attacks::Volley, 1.0f, 0.1f),
        Strike(Attacks::Serve, 1.2f, 0.1f),          Strike(Attacks::strongKick, 1.1f, 0.1f),
        Strike(Attacks::KickSoccerBall, 0.9f, 0.1f), Strike(Attacks::Kneeing, 0.6f, 0.1f),
        Strike(Attacks::clutch, 0.3f, 0.1f),         Strike(beyondClutch, 0.4f, 0.1f)};
    std::set<Attacks> drawn;
    // With four attacks in the pool, 400 draws make it practically impossible for an even draw to
    // miss one.
    for (int i = 0; i < 400; ++i) {
        chooser->CalculateStrike(ball);
        drawn.insert(chooser->currentStrikeConfig->attack);
    }
    // Comparing the sets works both ways: no header, volley, serve or strong kick may turn up, and
    // no attack of the pool may be left out.
    EXPECT_EQ(drawn, (std::set<Attacks>{Attacks::KickSoccerBall, Attacks::Kneeing, Attacks::clutch,
                                        beyondClutch}));
}

TEST_F(StrikeChoiceTest, StrikeDrawnBeforehandFromAnEmptyPoolIsAnOutOfRangeFailure) {
    chooser->calculateStrikeBefore = true;
    // The table has entries, but neither belongs to the pool, so the draw has nothing to index.
    chooser->strikesConfig = {Strike(Attacks::Header, 1.7f, 0.1f),
                              Strike(Attacks::strongKick, 1.1f, 0.1f)};
    EXPECT_THROW(chooser->CalculateStrike(ball), std::out_of_range);
}

struct ParryCase {
    const char* name;
    Character side;
    bool arrived;
    bool strikes;
};

// Either side strikes only once its walk has arrived, so that how fast the user's character
// walks decides whether it gets to the ball.
const ParryCase kParries[] = {
    {"TheUserStrikesOnceItsWalkHasArrived", Character::Player, true, true},
    {"TheUserDoesNotStrikeBeforeItsWalkHasArrived", Character::Player, false, false},
    {"TheOpponentStrikesOnceItsWalkHasArrived", Character::Oponnent, true, true},
    {"TheOpponentDoesNotStrikeBeforeItsWalkHasArrived", Character::Oponnent, false, false},
};

class ParryAttack : public CharacterTest, public ::testing::WithParamInterface<ParryCase> {};

TEST_P(ParryAttack, StrikesOnlyWhenThatSideMay) {
    const Character side = GetParam().side;
    CharacterBehaviour& c = CharacterObject("Character", {0, 0, 0})
                                .AddComponentWith<CharacterBehaviour>(
                                    [&](CharacterBehaviour& b) { b.character = side; });
    // CharacterObject adds the animator without linking it to the behaviour; only the fixture's
    // player and enemy builders do that.
    c.playerAnimator = c.GetComponent<Animator>();
    // The velocity of 1.3 differs from the neutral 1, so the gravity modifier below shows whether
    // this strike was really applied.
    c.currentStrikeConfig = Strike(Attacks::Kneeing, 0.6f, 0.2f, 1.3f);
    c.waitingToDefend = true;
    c.inPosition = GetParam().arrived;
    c.ballControlled = ball;
    ball->canMakePoint = false;  // as the strike's choice leaves it
    c.DoParryAttack(*c.currentStrikeConfig, ball);
    EXPECT_EQ(Took(*c.playerAnimator, "strike"), GetParam().strikes);
    EXPECT_EQ(c.attacked, GetParam().strikes);
    // A refused strike leaves the character waiting for input, so a later attempt is still
    // possible.
    EXPECT_EQ(c.waitingInput, !GetParam().strikes);
    EXPECT_EQ(MatchManager::currentAttackGravityModifier, GetParam().strikes ? 1.3f : 1.0f);
    // A ball that will not be met scores where it lands, or the point would never end.
    EXPECT_EQ(ball->canMakePoint, !GetParam().strikes);
}

INSTANTIATE_TEST_SUITE_P(Sides, ParryAttack, ::testing::ValuesIn(kParries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kickrally::characters_test

namespace kickrally::characters_test {
namespace {

class WalkArrivalTest : public CharacterTest {};

TEST_F(WalkArrivalTest, AWalkToWhereTheCharacterStandsLeavesItInPosition) {
    PlayerBehaviour& player = BuildPlayer({Strike(Attacks::Header, 1.5f, 0.2f)});
    BallFalls(0.5f);
    // No frame runs between the move and the check, so a walk of no length has to arrive within
    // the call itself.
    player.Move(player.gameObject().position());
    EXPECT_TRUE(player.inPosition);
}

TEST_F(WalkArrivalTest, AWalkElsewhereIsNotInPositionUntilItArrives) {
    PlayerBehaviour& player = BuildPlayer({Strike(Attacks::Header, 1.5f, 0.2f)});
    // Two seconds in the air outlast the one second the walk is given below.
    BallFalls(2);
    player.Move(player.gameObject().position() + Vec3{2, 0, 0});
    EXPECT_FALSE(player.inPosition);
    RunFor(1);
    EXPECT_TRUE(player.inPosition);
}

}  // namespace
}  // namespace kickrally::characters_test
