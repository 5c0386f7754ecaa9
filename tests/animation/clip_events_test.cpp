/*
 * Checks which clip events reach the receivers on the animator's object, how often and in what
 * order. Tests start a state, move time on either in frames of an eighth of a second or in one
 * large step, and compare the recorder's list of calls. The shared rule is that an event fires
 * once each time the clip passes it, however the time is divided into steps. The last tests cover
 * callbacks that restart or destroy the object, and events nobody receives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Loop: a looping second with events at its start, a quarter and just before its end.
// Kick: a one-shot second with a contact halfway and an event at its very end, then Idle.
constexpr std::string_view kMachine = R"({
  "parameters": [{"name": "go", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Loop", "length": 1, "loop": true, "events": [
      {"time": 0.99, "call": "Late"}, {"time": 0, "call": "Start"},
      {"time": 0.25, "call": "Quarter"}]},
    {"name": "Kick", "length": 1, "events": [
      {"time": 0.5, "call": "Contact"}, {"time": 1, "call": "End"}]},
    {"name": "Held", "length": 0.5, "events": [{"time": 0.5, "call": "End"}]}
  ],
  "transitions": [
    {"from": "any", "to": "Kick", "when": ["go"]},
    {"from": "Kick", "to": "Idle", "exitTime": 1}
  ]
})";

// Adds a recorder before the controller is loaded, so events from the first state onward have a
// receiver.
class ClipEvents : public AnimatorTest {
  protected:
    ClipEvents() : recorder(AddRecorder()) { Use(kMachine); }

    EventRecorder& recorder;
};

TEST_F(ClipEvents, FireOnceWhenFramesStepAcrossThem) {
    animator->Play("Kick");
    Frames(4);  // 0.5 s, exactly on the contact
    ASSERT_EQ(recorder.Names(), std::vector<std::string>{"Contact"});
    EXPECT_FLOAT_EQ(recorder.calls[0].normalizedTime, 0.5f);
    // These frames start exactly on the event at 0.5 s, so a step must not fire again what lies at
    // its own starting time.
    Frames(2);
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"Contact"});
}

TEST_F(ClipEvents, EventAtTheClipsEndFiresBeforeTheStateIsLeft) {
    animator->Play("Kick");
    animator->Advance(0.7f);
    // This step goes from 0.7 s to 1.4 s, past the end. The event must still report Kick at 1, and
    // not Idle or a time beyond the clip.
    animator->Advance(0.7f);
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"Contact", "End"}));
    EXPECT_EQ(recorder.calls[1].state, "Kick");
    EXPECT_FLOAT_EQ(recorder.calls[1].normalizedTime, 1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(ClipEvents, OneStepOverSeveralEventsFiresEachInTimeOrder) {
    animator->Play("Kick");
    animator->Advance(3);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Contact", "End"}));
}

TEST_F(ClipEvents, LoopingClipFiresEachEventOncePerPassEvenWhenOneStepCoversSeveral) {
    animator->Play("Loop");
    // Two full passes give three events each and the half pass gives two, eight in all. The JSON
    // lists "Late" first, so the expected order also shows that events are sorted by time.
    animator->Advance(2.5f);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Start", "Quarter", "Late", "Start",
                                                          "Quarter", "Late", "Start", "Quarter"}));
    recorder.calls.clear();
    // The event at time zero lies on the border between these two steps and must fire in one of
    // them, not in both or neither.
    animator->Advance(0.5f);  // up to the start of the fourth pass, exactly
    animator->Advance(0.25f);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Late", "Start", "Quarter"}));
}

TEST_F(ClipEvents, OneShotClipHeldAtItsEndDoesNotFireAgain) {
    animator->Play("Held");
    // The clip is over after four frames and no transition leaves Held, so for the other sixteen
    // it rests on its last event.
    Frames(20);
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"End"});
}

TEST_F(ClipEvents, EnteringTheStateAgainFiresItsEventsAgain) {
    animator->SetTrigger("go");
    // One frame enters Kick and four reach the contact at 0.5 s. The second trigger restarts the
    // clip there, so "End" is never reached.
    Frames(5);
    animator->SetTrigger("go");
    Frames(5);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Contact", "Contact"}));
}

TEST_F(ClipEvents, EveryActiveReceiverOfTheObjectIsToldAndDisabledOnesAreNot) {
    EventRecorder& second = AddRecorder();
    EventRecorder& disabled = AddRecorder();
    disabled.SetEnabled(false);
    animator->Play("Kick");
    Frames(4);
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_TRUE(disabled.calls.empty());
}

TEST_F(ClipEvents, EntryPointThatRestartsTheAnimatorEndsTheFramesEvents) {
    recorder.onEvent = [&](std::string_view name) {
        if (name == "Contact") {
            // Restarts the animator in the middle of its own step. The 2.5 s still left of that
            // step must be dropped: carried into Idle they would leave it at 0.5 instead of 0.
            object->SetActive(false);
            object->SetActive(true);
        }
    };
    animator->Play("Kick");
    animator->Advance(3);
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"Contact"});
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST_F(ClipEvents, EntryPointThatDestroysTheObjectEndsTheFramesEvents) {
    // The recorder goes with the object, so the calls are kept here.
    std::vector<std::string> names;
    // Only the local list may be read after the first call, because the recorder is destroyed
    // along with the object.
    recorder.onEvent = [&](std::string_view name) {
        names.emplace_back(name);
        engine().Destroy(*object);
    };
    animator->Play("Loop");
    Frames(20);
    EXPECT_EQ(names, std::vector<std::string>{"Start"});
}

// Adds no recorder, so the events here find nobody to call.
class ClipEventsWithoutReceiver : public AnimatorTest {};

TEST_F(ClipEventsWithoutReceiver, WarnOncePerEntryPoint) {
    Use(kMachine);
    animator->Play("Loop");
    // Each event comes round about three times but is reported once, in the order in which it
    // first fires.
    Frames(24);  // three passes
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("Start of state \"Loop\" has no receiver"),
                                      HasSubstr("Quarter"), HasSubstr("Late")));
}

}  // namespace
}  // namespace animation_test
