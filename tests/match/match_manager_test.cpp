/*
 * Checks the referee's decisions by raising the game's events by hand and recording what comes
 * back. A landing is staged by placing the ball, naming its last hitter and raising the ground
 * event, and the resulting score event is stored as a point. Swipes and input switches are
 * recorded the same way, through delegates that are attached after the scene is built and detached
 * before it is torn down. The events and the match state are static, so tests must not leave
 * listeners behind.
 */
#include <string>
#include <vector>

#include "match/input_manager.hpp"
#include "match_fixture.hpp"

namespace kickrally::testing {
namespace {

// Who won a point and whether the ball came down inside the court.
struct Point {
    bool userScored = false;
    bool insideCourt = false;
    // Lets one EXPECT_EQ compare the winner and the inside flag together.
    bool operator==(const Point&) const = default;
};

class MatchManagerTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The same delegate members are used here and in TearDown, so that -= removes exactly what
        // += added.
        GlobalManager::onPlayerScore += userScored_;
        GlobalManager::onEnemyScore += opponentScored_;
        MatchManager::onPlayerThrowBall += forwarded_;
        InputManager::setEnable += inputSwitched_;
    }

    void TearDown() override {
        // The delegates capture this fixture, and the static events would go on holding them after
        // it is gone.
        GlobalManager::onPlayerScore -= userScored_;
        GlobalManager::onEnemyScore -= opponentScored_;
        MatchManager::onPlayerThrowBall -= forwarded_;
        InputManager::setEnable -= inputSwitched_;
        MatchFixture::TearDown();
    }

    void BallComesDownAt(Vec3 at, Character lastHitter) {
        // Position and last hitter are set before the event is raised, because the referee decides
        // during the raise. No physics runs, so the ball is judged exactly where it was put.
        ball->gameObject().SetPosition(at);
        ball->lastCharacterHit = lastHitter;
        GlobalManager::onBallHitGround.Raise(ball);
    }

    std::vector<Point> points;
    std::vector<std::pair<Vec2, float>> swipes;
    std::vector<bool> inputSwitches;

  private:
    Delegate<void(bool)> userScored_ = Delegate<void(bool)>::FromFunction([this](bool inside) {
        points.push_back({true, inside});
    });
    Delegate<void(bool)> opponentScored_ = Delegate<void(bool)>::FromFunction([this](bool inside) {
        points.push_back({false, inside});
    });
    Delegate<void(Vec2, float)> forwarded_ = Delegate<void(Vec2, float)>::FromFunction(
        [this](Vec2 swipe, float duration) { swipes.emplace_back(swipe, duration); });
    Delegate<void(bool)> inputSwitched_ =
        Delegate<void(bool)>::FromFunction([this](bool on) { inputSwitches.push_back(on); });
};

// The court is 7.5 by 16: x in [-3.75, 3.75), z in [-8, 8); the user's half is z < 0.
struct Landing {
    const char* name;
    Vec3 at;
    Character lastHitter;
    Point expected;
};

// Inside the court the half decides, whoever hit last: z = 0 belongs to the opponent's half and
// scores for the user. Outside, the last hitter loses the point. The lower edges belong to the
// court and the upper ones do not, so x = -3.75 is in while x = 3.75 and z = 8 are out.
const Landing kLandings[] = {
    {"NetLineZeroIsTheOpponentsHalf", {0, 0.14f, 0}, Character::Player, {true, true}},
    {"NetLineZeroScoresForTheUserWhoeverHitLast", {1, 0.14f, 0}, Character::Oponnent, {true, true}},
    {"MaximumXEdgeIsOutAgainstTheUser", {3.75f, 0.14f, 4}, Character::Player, {false, false}},
    {"MaximumXEdgeIsOutAgainstTheOpponent", {3.75f, 0.14f, -4}, Character::Oponnent, {true, false}},
    {"MinimumXEdgeIsInside", {-3.75f, 0.14f, 4}, Character::Oponnent, {true, true}},
    {"OwnHalfAfterTheUsersOwnKickScoresForTheOpponent",
     {1, 0.14f, -3},
     Character::Player,
     {false, true}},
    {"OutBehindTheUserAfterTheOpponentsKickScoresForTheUser",
     {0, 0.14f, -9},
     Character::Oponnent,
     {true, false}},
    {"MaximumZEdgeIsOut", {0, 0.14f, 8}, Character::Player, {false, false}},
    {"EscapedFarAwayAfterTheUsersKickScoresForTheOpponent",
     {20, 25, 0},
     Character::Player,
     {false, false}},
};

class PointDecision : public MatchManagerTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(PointDecision, AwardsThePointAndResetsTheStrikeFactor) {
    const Landing& landing = GetParam();
    // Starts away from 1, so that the reset can be seen.
    MatchManager::currentAttackGravityModifier = 1.6f;
    BallComesDownAt(landing.at, landing.lastHitter);
    // Stops here unless there is exactly one point, since the next line indexes the first.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], landing.expected);
    EXPECT_EQ(MatchManager::currentAttackGravityModifier, 1);
}

INSTANTIATE_TEST_SUITE_P(Landings, PointDecision, ::testing::ValuesIn(kLandings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchManagerTest, SwipesReachTheUserOnlyFromTheGameStartOn) {
    InputManager::onSwipe.Raise({0.2f, 0.4f}, 0.3f);
    // Also calls the handler directly, so the swipe is shown to be held back by the match state
    // and not merely by a missing subscription.
    match->OnSwipe({0.2f, 0.4f}, 0.3f);
    EXPECT_TRUE(swipes.empty()) << "still starting";

    GlobalManager::onGameStart.Raise();
    EXPECT_EQ(MatchManager::currentMatchState, MatchState::Serving);
    ASSERT_FALSE(inputSwitches.empty());
    EXPECT_TRUE(inputSwitches.back());
    InputManager::onSwipe.Raise({0.2f, 0.4f}, 0.3f);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].first, Vec2(0.2f, 0.4f));
    EXPECT_EQ(swipes[0].second, 0.3f);

    // By now the match listens to swipes, so going back to Starting tests the state check alone.
    MatchManager::currentMatchState = MatchState::Starting;
    InputManager::onSwipe.Raise({0.2f, 0.4f}, 0.3f);
    EXPECT_EQ(swipes.size(), 1u) << "a swipe while starting is not forwarded";
}

TEST_F(MatchManagerTest, TwoGameStartsForwardEachSwipeOnce) {
    GlobalManager::onGameStart.Raise();
    GlobalManager::onGameStart.Raise();
    InputManager::onSwipe.Raise({-0.5f, 0.9f}, 0.2f);
    InputManager::onSwipe.Raise({0.1f, 0.7f}, 0.4f);
    // A second subscription from the second start would forward each swipe twice and give 4.
    EXPECT_EQ(swipes.size(), 2u);
}

TEST_F(MatchManagerTest, SettingTheMatchLeavesInputOffAfterTheServeSetUpSwitchedItOn) {
    auto& owner = engine().CreateObject("Owner").AddComponent<ListenerOwner>();
    int serves = 0;
    // The user's character switches the input on when it is put to serve.
    GlobalManager::putPlayerToServe.Insert(Delegate<void()>::FromFunction([&] {
                                               ++serves;
                                               InputManager::setEnable.Raise(true);
                                           }),
                                           &owner, 0);
    // Drops the switches recorded so far, so that the list below holds only those made by setting
    // the match.
    inputSwitches.clear();
    GlobalManager::setMatch.Raise();
    EXPECT_EQ(serves, 1);
    // The order is the point: the serve switches the input on first, and the match must switch it
    // off afterwards.
    EXPECT_EQ(inputSwitches, (std::vector<bool>{true, false}));
}

TEST_F(MatchManagerTest, EitherSidesHitPutsTheMatchInPlay) {
    GlobalManager::onGameStart.Raise();
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
    EXPECT_EQ(MatchManager::currentMatchState, MatchState::Play);
    // Set back by hand, or the Play left by the user's hit would satisfy the second check too.
    MatchManager::currentMatchState = MatchState::Serving;
    GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1);
    EXPECT_EQ(MatchManager::currentMatchState, MatchState::Play);
}

}  // namespace
}  // namespace kickrally::testing
