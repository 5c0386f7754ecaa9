// Delayed actions on the game clock and on the real clock.

#include <gtest/gtest.h>

#include "foundation/timed_routines.hpp"
#include "tests/engine/engine_fixture.hpp"

using kickrally::TimedRoutines;
using platform::RoutineHandle;

namespace {

using engine_test::JournalTest;
using engine_test::Probe;

// Runs delayed callbacks on a probe's routines and counts how often they fire after a set number
// of frames. DoAfterTime given an owner starts at once and returns a handle; without one it yields
// a routine that StartRoutine must start. Sixty frames make a second, so checks sit a frame before
// and a frame after each deadline.
class DelayedActions : public JournalTest {
  protected:
    DelayedActions() : owner(AddProbe(Create("Owner"), "owner")) {}

    // The callback keeps a reference, so the counter must outlive each frame that could fire it.
    std::function<void()> Count(int& fired) {
        return [&fired] { ++fired; };
    }

    Probe& owner;
};

TEST_F(DelayedActions, DoAfterTimeFiresOnceTheGameTimeHasPassed) {
    int fired = 0;
    RoutineHandle handle = TimedRoutines::DoAfterTime(1, Count(fired), owner);

    engine().RunFrames(59);
    EXPECT_EQ(fired, 0);
    engine().RunFrames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(handle.IsRunning());
    engine().RunFrames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedActions, AZeroDelayFiresInsideTheStartingCall) {
    int fired = 0;
    TimedRoutines::DoAfterTime(0, Count(fired), owner);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedActions, AtTimeScaleZeroGameDelaysWaitAndRealDelaysFire) {
    int game = 0, real = 0;
    engine().clock().SetTimeScale(0);
    TimedRoutines::DoAfterTime(0.5f, Count(game), owner);
    (void)owner.StartRoutine(TimedRoutines::DoAfterRealTime(0.5f, Count(real)));

    engine().RunFrames(120);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);

    engine().clock().SetTimeScale(1);
    // The frozen frames added nothing to the game delay, so its full 0.5 s, or 30 frames, still
    // has to pass.
    engine().RunFrames(31);
    EXPECT_EQ(game, 1);
}

TEST_F(DelayedActions, AnOwnerDestroyedBeforeTheDelayEndsNeverGetsTheEffect) {
    int fired = 0;
    TimedRoutines::DoAfterTime(0.5f, Count(fired), owner);
    engine().RunFrames(10);

    engine().Destroy(owner.gameObject());
    engine().RunFrames(60);

    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedActions, AnUnstartedDelayCountsFromWhenItIsStarted) {
    int fired = 0;
    // The 60 frames run before the start exceed the delay; counting from creation would make it
    // fire on starting.
    platform::Routine later = TimedRoutines::DoAfterTime(0.5f, Count(fired));
    engine().RunFrames(60);

    (void)owner.StartRoutine(std::move(later));
    EXPECT_EQ(fired, 0);
    engine().RunFrames(29);
    EXPECT_EQ(fired, 0);
    engine().RunFrames(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedActions, ADelayWithoutAnEffectJustEnds) {
    // The empty callback must be skipped, since calling an empty std::function throws.
    RoutineHandle handle = TimedRoutines::DoAfterTime(0.1f, nullptr, owner);
    engine().RunFrames(10);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
