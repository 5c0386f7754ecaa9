/*
 * Tests CharacterMover on its own, with an animator but no character behaviour: when a walk
 * starts, its speed, its blend values, its arrival, and how it is replaced or stopped. Each test
 * calls MoveToPosition and then advances the engine. The callback made by Arrival adds its name to
 * arrivals, which shows which walk finished and how many times.
 */
#include <string>
#include <vector>

#include "character_fixture.hpp"

namespace kickrally::characters_test {
namespace {

// A walker at the middle of the court facing the ball, which hangs 5 ahead of it.
class MoverTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        walkerConfig.speed = 6;
        SceneObject& root = CharacterObject("Walker", {0, 0, 0});
        mover = root.GetComponent<CharacterMover>();
        // The mover keeps a pointer to walkerConfig, so a test can still change reactionTime after
        // SetUp, as long as it does so before the walk.
        mover->SetCharacterConfig(&walkerConfig);
        animator = root.GetComponent<Animator>();
        ball->gameObject().SetPosition({0, 1, 5});
        BallFalls(2);
        engine().Frame();
    }

    Vec3 At() const { return mover->gameObject().position(); }
    std::function<void()> Arrival(const std::string& name) {
        return [this, name] { arrivals.push_back(name); };
    }

    CharacterConfig walkerConfig;
    CharacterMover* mover = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> arrivals;
};

TEST_F(MoverTest, AShortReactionTimeKeepsTheCharacterStandingUntilTheBallIsThatClose) {
    walkerConfig.reactionTime = 0.5f;
    mover->MoveToPosition({3, 0, 0}, true, Arrival("there"));
    // The walk is due when 0.5 s of the 2 s fall is left, about 1.5 s in. 1.45 s is just before
    // that, and the 0.1 s that follows carries it past.
    RunFor(1.45);
    EXPECT_EQ(At(), Vec3(0, 0, 0));
    EXPECT_FALSE(animator->GetBool("walk"));
    RunFor(0.1);
    EXPECT_GT(At().x, 0);
    EXPECT_TRUE(animator->GetBool("walk"));
}

TEST_F(MoverTest, TheDefaultReactionTimeStartsTheWalkAtOnce) {
    mover->MoveToPosition({3, 0, 0}, true, Arrival("there"));
    EXPECT_TRUE(animator->GetBool("walk"));
    // No frame has run since the call, so the first step is taken inside MoveToPosition itself.
    EXPECT_GT(At().x, 0);
}

TEST_F(MoverTest, ASpeedBonusOfAQuarterWalksSevenAndAHalfUnitsASecond) {
    // The bonus is a fraction of the base speed: 6 * (1 + 0.25) = 7.5.
    mover->activeUpgrade.speedIncreasePercentage = 0.25f;
    mover->MoveToPosition({10, 0, 0}, false, Arrival("there"));
    engine().Frame();
    // Measured over one whole frame after the walk is under way; the destination is 10 away so
    // that arrival cannot cut the step short.
    const float before = At().x;
    engine().Frame();
    EXPECT_NEAR(At().x - before, 7.5f * platform::Time::deltaTime(), 1e-5f);
}

struct DirectionCase {
    const char* name;
    Vec3 destination;
    float forward;
    float right;
};

// The walker faces the ball along +z, so z feeds speedForward and x feeds speedRight: a walk to
// (3, 0, 0) gives 0 forward and 1 right, whatever the distance.
const DirectionCase kDirections[] = {
    {"StraightAwayFromTheBallIsBackward", {0, 0, -3}, -1, 0},
    {"AcrossTheBallsLineIsSideways", {3, 0, 0}, 0, 1},
    {"TowardTheBallIsForward", {0, 0, 3}, 1, 0},
};

class WalkDirection : public MoverTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(WalkDirection, FeedsTheWalkBlendRelativeToTheFacing) {
    mover->MoveToPosition(GetParam().destination, true, Arrival("there"));
    EXPECT_NEAR(animator->GetFloat("speedForward"), GetParam().forward, 0.05f);
    EXPECT_NEAR(animator->GetFloat("speedRight"), GetParam().right, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkDirection, ::testing::ValuesIn(kDirections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, ArrivalSnapsOntoTheDestinationAndCallsBackOnce) {
    mover->MoveToPosition({2, 0.5f, 1}, true, Arrival("there"));
    // The path is about 2.3 long, under 0.4 s at speed 6, so the rest of the second shows that the
    // callback does not repeat. The exact comparison that follows needs the snap; a plain last
    // step could stop short or overshoot.
    RunFor(1);
    EXPECT_EQ(At(), Vec3(2, 0.5f, 1));
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"there"}));
}

TEST_F(MoverTest, WalkingToWhereItStandsArrivesInTheSameCall) {
    mover->MoveToPosition({0, 0, 0}, true, Arrival("here"));
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"here"}));
}

TEST_F(MoverTest, ASecondWalkDuringTheReactionReplacesTheFirst) {
    walkerConfig.reactionTime = 0.5f;
    mover->MoveToPosition({3, 0, 0}, true, Arrival("first"));
    // Still within the wait, which lasts about 1.5 s. The second call must cancel the pending
    // first walk, or "first" would turn up in arrivals too.
    RunFor(0.5);
    mover->MoveToPosition({-2, 0, -1}, true, Arrival("second"));
    RunFor(3);
    EXPECT_EQ(At(), Vec3(-2, 0, -1));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"second"}));
}

TEST_F(MoverTest, StopMovingLeavesTheCharacterWhereItIsAndNeverCallsBack) {
    mover->MoveToPosition({3, 0, 0}, true, Arrival("there"));
    // 0.2 s at speed 6 is about 1.2 units, so the stop comes in mid-walk, well short of 3.
    RunFor(0.2);
    mover->StopMoving();
    const Vec3 stopped = At();
    EXPECT_GT(stopped.x, 0.5f);
    RunFor(1);
    EXPECT_EQ(At(), stopped);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
}  // namespace kickrally::characters_test
