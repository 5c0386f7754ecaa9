/*
 * Checks how an animator behaves when its surroundings change: game time stops or slows, its
 * object is switched off and on, or its controller is replaced. Each test starts Kick, runs a
 * counted number of 1/8 s frames and reads back the state, the normalized time or the recorded
 * clip events. Kick lasts one second, so at normal speed a frame moves it by 0.125, a value floats
 * hold exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

// Kick can be entered from any state, itself included, so "go" during a kick starts it over. Kick
// does not loop and returns to Idle at its end.
constexpr std::string_view kMachine = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "n", "type": "int", "default": 1}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Kick", "length": 1, "events": [{"time": 0.5, "call": "Contact"}]}
  ],
  "transitions": [
    {"from": "any", "to": "Kick", "when": ["go"]},
    {"from": "Kick", "to": "Idle", "exitTime": 1}
  ]
})";

// The default state is listed second, so a controller that simply took the first state would be
// caught.
constexpr std::string_view kOtherMachine = R"({
  "parameters": [{"name": "m", "type": "int", "default": 7}],
  "defaultState": "Rest",
  "states": [{"name": "Run", "length": 1, "loop": true}, {"name": "Rest", "length": 2}]
})";

class AnimatorLifecycle : public AnimatorTest {
  protected:
    // The base class has already made the object and its animator, so the recorder can be added
    // here, before the controller is set.
    AnimatorLifecycle() : recorder(AddRecorder()) { Use(kMachine); }

    EventRecorder& recorder;
};

TEST_F(AnimatorLifecycle, TimeScaleZeroFreezesClipEventsAndTransitions) {
    animator->Play("Kick");
    Frames(2);
    platform::Time::SetTimeScale(0);
    animator->SetTrigger("go");
    Frames(10);
    EXPECT_EQ(animator->currentStateName(), "Kick");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(animator->IsTriggerSet("go"));

    // The trigger set during the freeze was kept, and the first moving frame uses it. That frame
    // leaves Kick at 0, not at 0.125.
    platform::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "the trigger started Kick over";
}

TEST_F(AnimatorLifecycle, SlowMotionSlowsClipAndEventsAlike) {
    platform::Time::SetTimeScale(0.5f);
    animator->Play("Kick");
    // Seven frames at half speed are 0.4375 s of game time, just short of the event at 0.5; the
    // eighth reaches it.
    Frames(7);
    EXPECT_TRUE(recorder.calls.empty());
    Frames(1);  // 1 s of real time, half a second of game time
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"Contact"});
}

TEST_F(AnimatorLifecycle, SwitchedOffObjectStandsStillAndRestartsWithDefaultsWhenBack) {
    animator->Play("Kick");
    Frames(2);
    animator->SetInteger("n", 5);
    animator->SetTrigger("go");
    object->SetActive(false);
    Frames(4);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);

    object->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(animator->GetInteger("n"), 1);
    EXPECT_FALSE(animator->IsTriggerSet("go"));
    // A trigger that had outlived the switch-off would start Kick in this frame.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorLifecycle, AnotherControllerStartsFromItsDefaultStateWithItsOwnParameters) {
    animator->Play("Kick");
    Frames(2);
    const auto other = Controller(kOtherMachine);
    animator->SetController(other);
    EXPECT_EQ(animator->currentStateName(), "Rest");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_EQ(animator->GetInteger("m"), 7);

    // Two frames are 0.25 s, an eighth of Rest's two seconds; a restart would put the time back to
    // 0.
    Frames(2);
    animator->SetController(other);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f) << "the same controller does not restart";
}

}  // namespace
}  // namespace animation_test
