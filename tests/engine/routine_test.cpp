// Timed routines: when their steps run within a frame, nesting and waiting on each other, and
// every way they stop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/routine.hpp"
#include "tests/engine/engine_fixture.hpp"

using platform::Component;
using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using testing::ElementsAre;

namespace {

using engine_test::EngineTest;
using engine_test::Journal;
using engine_test::Probe;

// Starts small coroutines on a component and runs frames to see when each step resumes and what
// ends it. The first step runs inside StartRoutine, so a routine that waits for the next frame
// each time has taken n + 1 steps after n frames. Steps are counted in an int or logged to a
// journal, both passed by reference, so these must outlive the last step. Where timing matters an
// entry carries its frame number, such as "child.end@2".
std::string AtFrame(const std::string& what) {
    return what + "@" + std::to_string(platform::Time::frameCount());
}

// Sets its flag when the routine's frame is destroyed, however the routine ends.
struct Guard {
    bool& released;
    ~Guard() { released = true; }
};

// Has no end of its own, so a count that stops growing shows that something outside stopped it.
Routine CountSteps(int& steps) {
    while (true) {
        ++steps;
        co_await NextFrame{};
    }
}

Routine CountStepsHolding(int& steps, bool& released) {
    // Lives in the coroutine's own frame, so it survives each wait and is destroyed only when that
    // frame is.
    Guard guard{released};
    while (true) {
        ++steps;
        co_await NextFrame{};
    }
}

// The name is taken by value, so the coroutine keeps its own copy. A reference to the caller's
// temporary string would dangle after the first wait.
Routine NoteEachFrame(Journal& journal, std::string name) {
    while (true) {
        journal.push_back(name + ".step");
        co_await NextFrame{};
    }
}

Routine NoteAtEndOfFrame(Journal& journal) {
    while (true) {
        journal.push_back("r.step");
        co_await EndOfFrame{};
    }
}

// Ends as many frames after its start as it is told: with frames = 2, started at frame 0, it logs
// begin@0 and end@2.
Routine SpanFrames(Journal& journal, std::string name, int frames) {
    journal.push_back(AtFrame(name + ".begin"));
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    journal.push_back(AtFrame(name + ".end"));
}

Routine RunNested(Journal& journal) {
    journal.push_back(AtFrame("parent.begin"));
    // Awaits the routine itself and not a handle, so the child runs as part of this one and needs
    // no StartRoutine.
    co_await SpanFrames(journal, "child", 2);
    journal.push_back(AtFrame("parent.after"));
}

// Awaits itself `depth` times over, then waits a frame at the bottom.
Routine NestDeep(int depth, int& reached) {
    if (depth == 0) {
        co_await NextFrame{};
        ++reached;
        co_return;
    }
    co_await NestDeep(depth - 1, reached);
    ++reached;
}

// Waits for a routine that was started separately and runs by itself.
Routine AwaitOther(Journal& journal, RoutineHandle other) {
    co_await other;
    journal.push_back(AtFrame("waiter.after"));
}

// Takes the handle by reference: it is filled in after this routine has started.
Routine AwaitOnNextFrame(Journal& journal, const RoutineHandle& other) {
    // Gives the caller a frame in which to fill in the handle, which is still empty during the
    // first step.
    co_await NextFrame{};
    // Copies the handle as it stands now, after the wait.
    co_await RoutineHandle(other);
    journal.push_back(AtFrame("waiter.after"));
}

// Takes the handle by reference because StartRoutine returns it only after the first step has run;
// the second step then finds it filled in.
Routine StopItselfOnSecondStep(RoutineHandle& self, int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    self.Stop();
    co_await NextFrame{};
    // Reached only if the stop failed to hold at the wait above; the count would then be 3 instead
    // of 2.
    ++steps;
}

Routine DestroyOwnerOnSecondStep(Component& owner, int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    // The coroutine is still running its step when its owner goes, so the count before this call
    // stands and the next wait is where it must end.
    owner.engine().Destroy(owner.gameObject());
    co_await NextFrame{};
    ++steps;
}

Routine DeactivateOwnerOnSecondStep(Component& owner, int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    owner.gameObject().SetActive(false);
    co_await NextFrame{};
    ++steps;
}

Routine FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    // Thrown when the coroutine is resumed after its last wait, so with frames = 1 it arises
    // inside a later frame and not in StartRoutine.
    throw std::runtime_error("ball left the world");
}

Routine RunFailingChild(bool& continued) {
    co_await FailAfter(1);
    // Stays unset if the child's error ends this routine as well.
    continued = true;
}

class Routines : public EngineTest {
  protected:
    Routines() : owner(AddProbe(Create("Owner"), "owner")) {
        OneFixedStepPerFrame();
        // Drops the owner's Awake and OnEnable. No frame has run yet, so owner.Start still shows
        // up in a test's first frame.
        journal.clear();
    }

    Probe& owner;
};

TEST_F(Routines, TheFirstStepRunsInsideStartRoutine) {
    int steps = 0;
    RoutineHandle handle = owner.StartRoutine(CountSteps(steps));

    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    engine().RunFrames(3);
    // One step in StartRoutine and one in each of 3 frames.
    EXPECT_EQ(steps, 4);
}

TEST_F(Routines, NextFrameResumesAfterUpdateAndBeforeLateUpdate) {
    (void)owner.StartRoutine(NoteEachFrame(journal, "r"));
    // Removes the step already logged inside StartRoutine, so only the resumed one is left to
    // place.
    journal.clear();

    engine().Frame();

    EXPECT_THAT(journal, ElementsAre("owner.Start", "owner.FixedUpdate", "owner.Update", "r.step",
                                     "owner.LateUpdate"));
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdate) {
    (void)owner.StartRoutine(NoteAtEndOfFrame(journal));
    journal.clear();

    engine().Frame();

    EXPECT_THAT(journal, ElementsAre("owner.Start", "owner.FixedUpdate", "owner.Update",
                                     "owner.LateUpdate", "r.step"));
}

TEST_F(Routines, RoutinesResumeInTheOrderTheyWereStarted) {
    (void)owner.StartRoutine(NoteEachFrame(journal, "b"));
    (void)owner.StartRoutine(NoteEachFrame(journal, "a"));
    journal.clear();

    engine().Frame();

    // The routine named b was started first, so sorting by name would give the wrong order.
    EXPECT_THAT(journal, ElementsAre("owner.Start", "owner.FixedUpdate", "owner.Update", "b.step",
                                     "a.step", "owner.LateUpdate"));
}

TEST_F(Routines, ANestedRoutineStartsAtOnceAndTheCallerGoesOnInTheFrameItEnds) {
    Journal steps;
    (void)owner.StartRoutine(RunNested(steps));
    EXPECT_THAT(steps, ElementsAre("parent.begin@0", "child.begin@0"));

    engine().RunFrames(3);

    // The parent goes on in the same frame 2 in which its child ends, and the third frame adds
    // nothing.
    EXPECT_THAT(steps,
                ElementsAre("parent.begin@0", "child.begin@0", "child.end@2", "parent.after@2"));
}

// Each nested routine passes the turn through the scheduler, so a chain far deeper than the
// stack could hold as nested calls starts and unwinds within one step.
TEST_F(Routines, AChainOfNestedRoutinesMuchDeeperThanTheStackRunsInOneStep) {
    constexpr int kDepth = 200'000;
    int reached = 0;
    RoutineHandle handle = owner.StartRoutine(NestDeep(kDepth, reached));
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(handle.IsRunning());

    engine().Frame();

    EXPECT_EQ(reached, kDepth + 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, AWaiterStartedAfterTheRoutineItAwaitsGoesOnTheFrameAfterItEnded) {
    Journal steps;
    RoutineHandle awaited = owner.StartRoutine(SpanFrames(steps, "awaited", 2));
    (void)owner.StartRoutine(AwaitOther(steps, awaited));

    engine().RunFrames(4);

    // Awaiting a handle costs one frame more than awaiting a nested routine: the end falls in
    // frame 2 and the waiter goes on in frame 3.
    EXPECT_THAT(steps, ElementsAre("awaited.begin@0", "awaited.end@2", "waiter.after@3"));
}

TEST_F(Routines, AWaiterStartedBeforeTheRoutineItAwaitsGoesOnTheFrameAfterItEnded) {
    Journal steps;
    RoutineHandle awaited;
    (void)owner.StartRoutine(AwaitOnNextFrame(steps, awaited));
    // The waiter is suspended in its first wait here, and reads this handle when it resumes.
    awaited = owner.StartRoutine(SpanFrames(steps, "awaited", 2));

    engine().RunFrames(4);

    // The same frames as when the waiter is started second, so the start order does not change the
    // delay.
    EXPECT_THAT(steps, ElementsAre("awaited.begin@0", "awaited.end@2", "waiter.after@3"));
}

TEST_F(Routines, StopThroughTheHandleEndsTheRoutineAndReleasesItsLocals) {
    int steps = 0;
    bool released = false;
    RoutineHandle handle = owner.StartRoutine(CountStepsHolding(steps, released));
    engine().Frame();

    handle.Stop();
    // Stopping a routine that has already stopped must do no harm.
    handle.Stop();
    engine().RunFrames(2);

    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(released);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine().routines().RunningCount(), 0u);
}

TEST_F(Routines, StopFromInsideItsOwnStepEndsItAtItsNextWait) {
    int steps = 0;
    RoutineHandle self;
    // The handle is passed in while still empty and assigned when StartRoutine returns; the first
    // step does not touch it.
    self = owner.StartRoutine(StopItselfOnSecondStep(self, steps));

    engine().RunFrames(3);

    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    int steps = 0;
    bool released = false;
    RoutineHandle handle = owner.StartRoutine(CountStepsHolding(steps, released));

    engine().Destroy(owner.gameObject());
    engine().RunFrames(2);

    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(released);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DeactivatingTheOwnerStopsItsRoutinesForGood) {
    int steps = 0;
    RoutineHandle handle = owner.StartRoutine(CountSteps(steps));

    owner.gameObject().SetActive(false);
    engine().Frame();
    // Activating the object again must not bring back a routine that was stopped.
    owner.gameObject().SetActive(true);
    engine().RunFrames(2);

    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DeactivatingTheObjectOfADisabledOwnerStillStopsItsRoutines) {
    int steps = 0;
    RoutineHandle handle = owner.StartRoutine(CountSteps(steps));
    owner.SetEnabled(false);
    engine().Frame();
    EXPECT_EQ(steps, 2) << "a disabled component's routines keep running";

    // The component is already disabled, so the stop cannot depend on its enabled state changing;
    // it has to follow from the object going inactive.
    owner.gameObject().SetActive(false);
    engine().Frame();

    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());
}

struct SelfEndingCase {
    const char* name;
    // Builds the routine for the given owner and step counter; the test then starts it on that
    // same owner.
    Routine (*routine)(Component&, int&);
};

class RoutineEndingItsOwner : public Routines,
                              public testing::WithParamInterface<SelfEndingCase> {};

TEST_P(RoutineEndingItsOwner, StopsAtItsNextWaitWithoutAnotherStep) {
    int steps = 0;
    RoutineHandle handle = owner.StartRoutine(GetParam().routine(owner, steps));

    engine().RunFrames(3);

    // One step in StartRoutine and one in the first frame, where the owner is destroyed or
    // deactivated; a third would come after the wait.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine().routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineEndingItsOwner,
    testing::Values(SelfEndingCase{"DestroysItsOwner", &DestroyOwnerOnSecondStep},
                    SelfEndingCase{"DeactivatesItsOwner", &DeactivateOwnerOnSecondStep}),
    [](const auto& info) { return info.param.name; });

TEST_F(Routines, AnInactiveObjectCannotStartARoutine) {
    int steps = 0;
    owner.gameObject().SetActive(false);

    RoutineHandle handle = owner.StartRoutine(CountSteps(steps));
    engine().Frame();

    // Calling the coroutine function runs none of its body, so the count stays 0 when the start is
    // refused.
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, AnErrorInANestedRoutineEndsTheWholeRoutineAndIsLogged) {
    std::vector<std::string> errors;
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Error) {
                errors.push_back(message);
            }
        });
    bool continued = false;
    RoutineHandle handle = owner.StartRoutine(RunFailingChild(continued));

    engine().RunFrames(3);
    // The subscriber refers to a local vector, so it has to be removed before the test returns.
    platform::Log::Unsubscribe(id);

    EXPECT_FALSE(continued);
    EXPECT_FALSE(handle.IsRunning());
    // A single entry, although the error passes through two nested routines.
    EXPECT_THAT(errors, ElementsAre("Routine stopped by an error: ball left the world"));
}

}  // namespace
