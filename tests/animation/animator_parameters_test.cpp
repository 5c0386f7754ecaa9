/*
 * Checks how parameters set by name are stored, used up by a transition, or refused with a
 * warning. Each test starts from a newly built fixture with the two-state controller loaded, sets
 * values, runs frames, then reads back the values, the state name and the collected warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

using testing::HasSubstr;

// Kick needs the trigger and the bool together, so a trigger can be set long before it is used.
constexpr std::string_view kMachine = R"({
  "parameters": [
    {"name": "go", "type": "trigger"},
    {"name": "n", "type": "int", "default": 3},
    {"name": "on", "type": "bool"},
    {"name": "x", "type": "float", "default": 0.5}
  ],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Kick", "length": 1}],
  "transitions": [{"from": "Idle", "to": "Kick", "when": ["go", "on is true"]}]
})";

class AnimatorParameters : public AnimatorTest {
  protected:
    AnimatorParameters() { Use(kMachine); }
};

TEST_F(AnimatorParameters, StartAtTheirDefaults) {
    EXPECT_FALSE(animator->IsTriggerSet("go"));
    EXPECT_EQ(animator->GetInteger("n"), 3);
    EXPECT_FALSE(animator->GetBool("on"));
    EXPECT_FLOAT_EQ(animator->GetFloat("x"), 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorParameters, TriggerStaysSetUntilATransitionConsumesIt) {
    animator->SetTrigger("go");
    // The trigger meets only one of the two conditions, so ten frames pass without the transition
    // and must not use it up.
    Frames(10);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("go"));

    animator->SetBool("on", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Kick");
    EXPECT_FALSE(animator->IsTriggerSet("go"));
    EXPECT_TRUE(animator->GetBool("on")) << "only triggers are consumed";
}

TEST_F(AnimatorParameters, ResetTriggerWithdrawsAPendingTrigger) {
    animator->SetTrigger("go");
    animator->ResetTrigger("go");
    // With the bool true, the trigger is the only condition left unmet, so staying in Idle shows
    // that it really was withdrawn.
    animator->SetBool("on", true);
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorParameters, UnknownNameWarnsOnceHoweverOftenItIsSet) {
    for (int i = 0; i < 10; ++i) {
        animator->SetInteger("speed", i);
        // A frame runs between the sets, so the warning has to stay silenced across frames and not
        // just within one.
        Frames(1);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("\"speed\" does not exist in controller \"test\""));
    EXPECT_EQ(animator->GetInteger("n"), 3);
}

TEST_F(AnimatorParameters, NameOfAnotherKindWarnsOnceAndKeepsTheValue) {
    // Three wrong sets must give two warnings, in this order: the second set of "n" repeats a
    // complaint already made, while "x" is a new name.
    animator->SetBool("n", true);
    animator->SetBool("n", false);
    animator->SetTrigger("x");
    EXPECT_EQ(animator->GetInteger("n"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("x"), 0.5f);
    EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("\"n\" is an int, not a bool"),
                                               HasSubstr("\"x\" is a float, not a trigger")));
}

TEST_F(AnimatorParameters, AnimatorWithoutControllerIgnoresParametersWithAWarning) {
    // This replaces the controller loaded by the fixture, so "go" is refused because there is no
    // controller, although the old one declared it.
    animator->SetController(nullptr);
    animator->SetTrigger("go");
    animator->SetTrigger("go");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr("no controller")));
}

}  // namespace
}  // namespace animation_test
