// The first-time tutorial: the swipe hint and its line, the slowed and frozen first return, and
// the two flags that make each show once per installation, even when the game is killed right
// after one is written.

#include "match_aids/tutorial_manager.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "tests/match_aids/aids_fixture.hpp"

namespace kickrally::aids_test {
namespace {

using platform::SceneObject;

// Each test builds the manager with Create, then drives it through the game's static events and
// reads the outcome from the scene objects, the time scale and the stored settings. Create has to
// come first, as the pointers below are null until it fills them.
class Tutorial : public AidsTest {
  protected:
    TutorialManager& Create() {
        engine().BeginBuild();
        hint = &engine().CreateObject("SwipeTutorial");
        start = &engine().CreateObject("StartingPoint", hint);
        follow = &engine().CreateObject("FollowingPoint", hint);
        line = &engine().CreateObject("Line").AddComponent<platform::LineWidget>();
        instruction = &engine().CreateObject("SwipeInstruction");
        // Both start switched off, so whatever a test later finds active was switched on after the
        // build.
        hint->SetActive(false);
        instruction->SetActive(false);
        auto& manager =
            engine().CreateObject("Tutorial").AddComponentWith<TutorialManager>([&](auto& t) {
                t.startingPoint = start;
                t.followingPoint = follow;
                t.lineRenderer = line;
                t.initialColor = {1, 1, 1, 1};
                t.endColor = {1, 0, 0, 1};
                t.swipeTutorial = hint;
                t.swipeInstruction = instruction;
            });
        engine().EndBuild();
        return manager;
    }
    static void Swipe() { InputManager::onSwipe.Raise({0, 0.5f}, 0.2f); }
    static float TimeScale() { return platform::Time::timeScale(); }
    void StartReturn() { GlobalManager::onCharacterInPositionToParry.Raise(Character::Player); }
    // A missing key reads as 0, the same as a flag stored as 0.
    int Stored(const char* key) { return engine().settings().GetInt(key, 0); }

    SceneObject *hint = nullptr, *start = nullptr, *follow = nullptr, *instruction = nullptr;
    platform::LineWidget* line = nullptr;
    // The input switches a test listens to, kept until the engine is gone.
    std::vector<bool> inputs;
};

TEST_F(Tutorial, AFreshInstallationShowsTheSwipeHintAfterTheStartAndTheFirstSwipeStoresIt) {
    Create();
    GlobalManager::onGameStart.Raise();
    // The hint is still off at 0.55 s and on by 0.55 + 0.1 = 0.65 s, which brackets its delay
    // without naming an exact frame.
    engine().RunFor(0.55);
    EXPECT_FALSE(hint->activeSelf());
    engine().RunFor(0.1);
    EXPECT_TRUE(hint->activeSelf());

    Swipe();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(TutorialManager::didFirstSwipe);
    EXPECT_EQ(Stored(TutorialManager::kFirstSwipeKey), 1);
    // No return was under way, so the swipe may complete the hint only; the two flags are
    // independent.
    EXPECT_EQ(Stored(TutorialManager::kFirstReturnKey), 0);
}

TEST_F(Tutorial, ASwipeInTheSlowedReturnRestoresNormalSpeedWithoutAFreeze) {
    Create();
    StartReturn();
    engine().RunFor(0.27);
    EXPECT_FLOAT_EQ(TimeScale(), 0.4f);
    EXPECT_TRUE(instruction->activeSelf());
    EXPECT_TRUE(TutorialManager::holdsTimeScale);

    Swipe();
    EXPECT_EQ(Stored(TutorialManager::kFirstReturnKey), 1);
    EXPECT_FALSE(instruction->activeSelf());
    // Speed comes back gradually: 0.5 s after the swipe it lies between 0.4 and 1, and by 0.5 +
    // 0.55 = 1.05 s it is exactly 1.
    engine().RunFor(0.5);
    EXPECT_GT(TimeScale(), 0.4f);
    EXPECT_LT(TimeScale(), 1);
    engine().RunFor(0.55);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(TutorialManager::holdsTimeScale) << "the user's own slow motion may act again";
}

TEST_F(Tutorial, TheFreezeHoldsTheGameUntilTheSwipeReleasesIt) {
    Create();
    // Added after Create, so the list holds only the switches raised from here on. Comparing the
    // whole list also rejects a second switch or one that turns input off.
    InputManager::setEnable +=
        Delegate<void(bool)>::FromFunction([this](bool on) { inputs.push_back(on); });
    StartReturn();
    engine().RunFor(0.1);
    GlobalManager::onFreezeOnTutorial.Raise();
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(inputs, std::vector<bool>{true}) << "the user can swipe in the freeze";
    // Game time must stand still at scale 0, yet RunFor(3) still comes back, so its length is not
    // measured in game time.
    const float frozenAt = now();
    engine().RunFor(3);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(now(), frozenAt);
    EXPECT_TRUE(TutorialManager::frozen);

    Swipe();
    EXPECT_FALSE(TutorialManager::frozen);
    engine().RunFor(1.05);
    EXPECT_EQ(TimeScale(), 1);
    GlobalManager::onFreezeOnTutorial.Raise();
    EXPECT_EQ(TimeScale(), 1) << "after the tutorial a freeze request does nothing";
}

TEST_F(Tutorial, TheOpponentsReturnNeverStartsIt) {
    Create();
    GlobalManager::onCharacterInPositionToParry.Raise(Character::Oponnent);
    GlobalManager::onCharacterControlBall.Raise(Character::Oponnent);
    // Longer than the 0.27 s after which the user's own return already shows the instruction.
    engine().RunFor(0.5);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(instruction->activeSelf());
}

// The two flags as stored before the start, and which of the two tutorials must still appear. Only
// a stored 1 counts as done: with 2 in both, both appear.
struct StoredFlags {
    const char* name;
    int firstSwipe, firstReturn;
    bool hintShows, returnShows;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failing case would be printed
// as raw bytes.
void PrintTo(const StoredFlags& c, std::ostream* out) {
    *out << c.name;
}

class StoredTutorial : public Tutorial, public testing::WithParamInterface<StoredFlags> {};

TEST_P(StoredTutorial, ShowsOnlyWhatIsNotDoneYet) {
    const StoredFlags& c = GetParam();
    // Stored before Create, so that the manager starts with the flags already in place.
    engine().settings().SetInt(TutorialManager::kFirstSwipeKey, c.firstSwipe);
    engine().settings().SetInt(TutorialManager::kFirstReturnKey, c.firstReturn);
    TutorialManager& manager = Create();
    GlobalManager::onGameStart.Raise();
    engine().RunFor(0.7);
    EXPECT_EQ(hint->activeSelf(), c.hintShows);
    // In FreshInstallation the hint is still waiting for its swipe at this point, and the return's
    // instruction has to appear all the same.
    StartReturn();
    engine().RunFor(0.3);
    EXPECT_EQ(instruction->activeSelf(), c.returnShows);
    EXPECT_EQ(TimeScale() < 1, c.returnShows);
    EXPECT_EQ(TutorialManager::didFirstReturn, !c.returnShows)
        << "a returning player's missed ball is a normal miss";
    // The manager's object stays active while either tutorial is left, so only the case with both
    // flags at 1 expects it off.
    EXPECT_EQ(manager.gameObject().activeSelf(), c.hintShows || c.returnShows);
}

INSTANTIATE_TEST_SUITE_P(TutorialManager, StoredTutorial,
                         testing::Values(StoredFlags{"FreshInstallation", 0, 0, true, true},
                                         StoredFlags{"BothDoneSwitchesItselfOff", 1, 1, false,
                                                     false},
                                         StoredFlags{"OnlyTheReturnLeft", 1, 0, false, true},
                                         StoredFlags{"OnlyTheSwipeLeft", 0, 1, true, false},
                                         StoredFlags{"AValueOfTwoIsNotDone", 2, 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    float length;
    Rgba color;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class HintLine : public Tutorial, public testing::WithParamInterface<LineCase> {};

// The cases fit a blend by length / 1.4, capped at 1: 0.7 / 1.4 = 0.5 takes green from 1 halfway
// to 0, giving 0.5, while 3 is past the cap and stays at 0. Red is 1 in both colours and would
// tell nothing.
TEST_P(HintLine, TakesItsColourFromItsLength) {
    TutorialManager& manager = Create();
    // Switched on and started by hand, so the case need not wait for the game's start and the
    // hint's delay.
    hint->SetActive(true);
    manager.StartSwipe();
    follow->SetLocalPosition({0, GetParam().length, 0});
    engine().RunFor(0.06);
    EXPECT_EQ(line->points[1], follow->position());
    // Green is read from one end of the line and blue from the other, so both ends must have taken
    // the colour.
    EXPECT_NEAR(line->endColor.g, GetParam().color.g, 1e-4f);
    EXPECT_NEAR(line->startColor.b, GetParam().color.b, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(TutorialManager, HintLine,
                         testing::Values(LineCase{"ShortIsTheInitialColour", 0, {1, 1, 1, 1}},
                                         LineCase{"HalfwayAtPointSeven", 0.7f, {1, 0.5f, 0.5f, 1}},
                                         LineCase{
                                             "TheEndColourFromOnePointFour", 1.4f, {1, 0, 0, 1}},
                                         LineCase{"LongerStaysAtTheEndColour", 3, {1, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flags are written the moment each tutorial is done: a game killed right after that does
// not show it again.
TEST_F(Tutorial, AFlagWrittenJustBeforeTheGameIsKilledHoldsAtTheNextStart) {
    // The statement runs in a child process, so nothing it changes in memory reaches this one.
    // SIGKILL cannot be caught, so no destructor or exit handler gets to save the flag, and no
    // frame runs after the swipe: it must be on disk by the time Swipe returns. The empty pattern
    // accepts whatever the child prints.
    EXPECT_EXIT(
        {
            RestartEngine();
            Create();
            StartReturn();
            Swipe();
            raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // Starts the engine afresh in the parent, whose settings in memory know nothing of what the
    // child wrote.
    RestartEngine();
    EXPECT_EQ(Stored(TutorialManager::kFirstReturnKey), 1);
    Create();
    StartReturn();
    engine().RunFor(0.3);
    EXPECT_FALSE(instruction->activeSelf());
    EXPECT_EQ(TimeScale(), 1);
}

}  // namespace
}  // namespace kickrally::aids_test
