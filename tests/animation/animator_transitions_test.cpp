/*
 * Drives an Animator through small JSON controllers and checks which state it ends up in after a
 * set number of 1/8 s frames. One parameterised suite builds a two-state machine around a single
 * condition, sets parameters and runs one frame. The other tests share a five-state machine and
 * cover exit times, carried-over time, any-state priority and Play. A trigger only acts in the
 * next frame, which ends with the new state at time 0, while Play switches at once, so the frames
 * after it all count towards the clip.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

// A fragment, not a whole document: it ends in a comma, so more members must follow it inside the
// braces that OneCondition adds. All four parameters are declared in every case, so a condition
// may name any of them.
constexpr std::string_view kParameters = R"(
  "parameters": [
    {"name": "go", "type": "trigger"},
    {"name": "n", "type": "int"},
    {"name": "on", "type": "bool"},
    {"name": "x", "type": "float"}
  ],)";

// Idle leads to Other when `condition` holds.
std::string OneCondition(const std::string& condition) {
    // The condition is pasted between two raw strings, inside the JSON quotes, without escaping,
    // so it must not contain a quote or a backslash.
    return "{" + std::string(kParameters) + R"(
      "defaultState": "Idle",
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Other", "length": 1}],
      "transitions": [{"from": "Idle", "to": "Other", "when": [")" +
           condition + R"("]}]})";
}

struct ConditionCase {
    std::string name;
    std::string condition;
    // Runs after the controller is in place and before the one frame of the test. It may also
    // advance the animator itself, as Creep does.
    std::function<void(platform::Animator&)> set;
    bool taken;
};

// GoogleTest finds this by its name and namespace, and shows the condition instead of the raw
// bytes of the struct.
void PrintTo(const ConditionCase& c, std::ostream* out) {
    *out << c.condition;
}

class Condition : public AnimatorTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(Condition, DecidesWhetherTheTransitionIsTaken) {
    // The controller goes in first because it declares the parameters that the case then sets.
    Use(OneCondition(GetParam().condition));
    GetParam().set(*animator);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), GetParam().taken ? "Other" : "Idle");
}

using A = platform::Animator;

// Sets "x" a frame at a time, from 0.1 up to `last`.
void Creep(A& a, float last) {
    // The first three values stay below the 0.5 of the conditions, so `last` decides: 0.7 crosses
    // it and 0.45 does not. The four steps add up to about 0.07 s, so the full frame that follows
    // still ends well inside the one-second clip of Other.
    for (float x : {0.1f, 0.3f, 0.4f, last}) {
        a.SetFloat("x", x);
        a.Advance(1.0f / 60);
    }
}

// The strictness cases use 0.5 and -0.5, which a float holds exactly, so rounding cannot push them
// over the limit. The last argument makes each case's name part of the test name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Transitions, Condition,
    testing::Values(
        ConditionCase{"TriggerSet", "go", [](A& a) { a.SetTrigger("go"); }, true},
        ConditionCase{"TriggerUnset", "go", [](A&) {}, false},
        ConditionCase{"IntEqualsItsValue", "n == 2", [](A& a) { a.SetInteger("n", 2); }, true},
        ConditionCase{"IntEqualsOtherValue", "n == 2", [](A& a) { a.SetInteger("n", 3); }, false},
        ConditionCase{"IntNotEqualsOtherValue", "n != 2", [](A& a) { a.SetInteger("n", 3); }, true},
        ConditionCase{"IntNotEqualsItsValue", "n != 2", [](A& a) { a.SetInteger("n", 2); }, false},
        ConditionCase{"BoolIsTrueWhenSet", "on is true", [](A& a) { a.SetBool("on", true); }, true},
        ConditionCase{"BoolIsTrueAtDefault", "on is true", [](A&) {}, false},
        ConditionCase{"BoolIsFalseAtDefault", "on is false", [](A&) {}, true},
        ConditionCase{"FloatGreaterAbove", "x > 0.5", [](A& a) { a.SetFloat("x", 0.6f); }, true},
        ConditionCase{"FloatGreaterIsStrict", "x > 0.5", [](A& a) { a.SetFloat("x", 0.5f); },
                      false},
        ConditionCase{"FloatLessBelow", "x < -0.5", [](A& a) { a.SetFloat("x", -0.6f); }, true},
        // A value set every frame that stays on one side leaves the way out as it was, until it
        // crosses.
        ConditionCase{"FloatCreepingAcrossAtLast", "x > 0.5", [](A& a) { Creep(a, 0.7f); }, true},
        ConditionCase{"FloatCreepingShortOfIt", "x > 0.5", [](A& a) { Creep(a, 0.45f); }, false},
        ConditionCase{"FloatLessIsStrict", "x < -0.5", [](A& a) { a.SetFloat("x", -0.5f); },
                      false}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// Kick (half a second) goes back to Idle at three quarters of its clip; Next follows Short at its
// end, which no frame ends on. Both Idle and any state react to "go": any state wins.
constexpr std::string_view kMachine = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "on", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Kick", "length": 0.5},
    {"name": "Short", "length": 0.2},
    {"name": "Next", "length": 1},
    {"name": "Other", "length": 1}
  ],
  "transitions": [
    {"from": "any", "to": "Kick", "when": ["go"]},
    {"from": "Idle", "to": "Other", "when": ["go"]},
    {"from": "Kick", "to": "Idle", "exitTime": 0.75},
    {"from": "Short", "to": "Next", "exitTime": 1},
    {"from": "Next", "to": "Other", "when": ["on is true"], "exitTime": 0.5}
  ]
})";

class Transitions : public AnimatorTest {
  protected:
    // The base constructor has already created the animator, so the machine can be set here and
    // every test starts in Idle.
    Transitions() { Use(kMachine); }
};

// Kick is entered at time 0 by the first frame, and its exit lies at 0.75 * 0.5 = 0.375 s, exactly
// three frames later. Eighths add up without rounding, so the exit is met on that very frame.
TEST_F(Transitions, ExitTimeWaitsForThatFractionOfTheClip) {
    animator->SetTrigger("go");
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Kick");
    Frames(2);  // 0.25 s of 0.5: half the clip
    EXPECT_EQ(animator->currentStateName(), "Kick");
    Frames(1);  // 0.375 s: three quarters
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Transitions, TimePastTheExitMomentCarriesIntoTheNextState) {
    animator->Play("Short");
    Frames(3);  // 0.375 s: 0.2 in Short, the rest in Next
    EXPECT_EQ(animator->currentStateName(), "Next");
    // 0.375 - 0.2 leaves 0.175 s of a one-second clip. The tolerance is there because 0.2 has no
    // exact float value.
    EXPECT_NEAR(animator->normalizedTime(), 0.175f, 1e-5f);
}

TEST_F(Transitions, ExitTimeWithConditionsWaitsForBoth) {
    animator->Play("Next");
    // Six frames make 0.75 s, past the exit at 0.5. The exit stays open once passed, so the
    // condition may come true later in the clip.
    Frames(6);  // past the exit moment, but "on" is false
    EXPECT_EQ(animator->currentStateName(), "Next");
    animator->SetBool("on", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Other");
}

TEST_F(Transitions, ConditionsAreReadAsTheyStandWhenTheStateIsEntered) {
    animator->SetBool("on", true);  // Idle does not read it
    Frames(1);
    animator->Play("Next");
    // Four frames reach 0.5 s, exactly the exit moment of Next, so a value set before the state
    // was entered has to count on that first chance.
    Frames(4);
    EXPECT_EQ(animator->currentStateName(), "Other");
}

// Either change would move the machine if it were remembered: "on" leads to Other, as the exit
// moment has passed, and "go" leads to Kick. Staying in Next shows that only the values standing
// at the frame count.
TEST_F(Transitions, AConditionUndoneBeforeTheFrameIsNotTaken) {
    animator->Play("Next");
    Frames(6);
    animator->SetBool("on", true);
    animator->SetBool("on", false);
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Next");
}

TEST_F(Transitions, AnyStateIsTriedFirstAndMayStartThePlayingStateOver) {
    animator->SetTrigger("go");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Kick") << "not the Idle transition to Other";
    // Moves Kick on to a quarter of its clip. Without this frame its time would still be 0, and
    // the check at the end could not tell a restart from no transition.
    Frames(1);
    animator->SetTrigger("go");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Kick");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST_F(Transitions, PlayStartsAStateFromItsBeginningAndWarnsOnceForAnUnknownOne) {
    // Moves the machine off time 0, so that the zero after Play comes from Play.
    Frames(3);
    animator->Play("Next");
    EXPECT_EQ(animator->currentStateName(), "Next");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    animator->Play("Jump");
    animator->Play("Jump");
    EXPECT_EQ(animator->currentStateName(), "Next");
    // ElementsAre allows exactly one warning in all, although the unknown state was asked for
    // twice.
    EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("\"Jump\"")));
}

}  // namespace
}  // namespace animation_test
