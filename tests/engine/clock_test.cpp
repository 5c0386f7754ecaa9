// The frame clock: game time follows the time scale, unscaled and real time do not.

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.hpp"

using platform::Clock;

namespace {

using engine_test::JournalTest;
using engine_test::Only;

// Sets up one fixed step per frame and a probe that writes its calls into the journal, so that
// counting entries counts steps. One frame runs before the journal is cleared, which keeps the
// start-up calls out of the counts.
class FrameClock : public JournalTest {
  protected:
    FrameClock() {
        OneFixedStepPerFrame();
        AddProbe(Create("Physics"), "body");
        engine().Frame();
        journal.clear();
    }

    Clock& clock() { return engine().clock(); }
};

TEST_F(FrameClock, TimeScaleZeroFreezesGameTimeAndFixedStepsButNotUnscaledOrRealTime) {
    const float game = clock().time(), unscaled = clock().unscaledTime(),
                real = clock().realtimeSinceStartup();

    clock().SetTimeScale(0);
    engine().RunFrames(60);

    EXPECT_FLOAT_EQ(clock().time(), game);
    EXPECT_FLOAT_EQ(clock().deltaTime(), 0);
    EXPECT_TRUE(Only(journal, "body.FixedUpdate").empty());
    EXPECT_EQ(Only(journal, "body.Update").size(), 60u) << "frames still run";
    // 60 frames of 1/60 s make one second.
    EXPECT_NEAR(clock().unscaledTime() - unscaled, 1.0f, 1e-4f);
    EXPECT_NEAR(clock().realtimeSinceStartup() - real, 1.0f, 1e-4f);
    EXPECT_NEAR(clock().unscaledDeltaTime(), 1.0f / 60, 1e-6f);
}

TEST_F(FrameClock, RaisingTheTimeScaleAgainResumesGameTimeFromWhereItStopped) {
    clock().SetTimeScale(0);
    engine().RunFrames(30);
    const float frozen = clock().time();

    clock().SetTimeScale(1);
    engine().RunFrames(30);

    EXPECT_NEAR(clock().time() - frozen, 0.5f, 1e-4f);
    // 30 frames at full scale give 30 steps; making up for the frozen frames would give 60.
    EXPECT_EQ(Only(journal, "body.FixedUpdate").size(), 30u) << "no burst of missed steps";
}

TEST_F(FrameClock, HalfTimeScaleRunsGameTimeAndFixedStepsAtHalfSpeed) {
    const float game = clock().time();

    clock().SetTimeScale(0.5f);
    engine().RunFrames(60);

    // 60 frames x 1/60 s x 0.5 = 0.5 s, and so 30 steps in place of 60.
    EXPECT_NEAR(clock().time() - game, 0.5f, 1e-4f);
    EXPECT_EQ(Only(journal, "body.FixedUpdate").size(), 30u);
}

TEST_F(FrameClock, AStalledFrameAdvancesTheGameByAtMostTheFrameLimit) {
    const float game = clock().time(), real = clock().realtimeSinceStartup();

    // One frame reported as two seconds long: game time is capped, real time takes it whole.
    engine().Frame(2.0);

    EXPECT_NEAR(clock().time() - game, Clock::kMaxFrameDelta, 1e-5f);
    EXPECT_NEAR(clock().realtimeSinceStartup() - real, 2.0f, 1e-5f);
}

TEST_F(FrameClock, APauseFreezesGameTimeAndKeepsTheTimeScaleTheGameSets) {
    clock().SetTimeScale(0.2f);
    const float game = clock().time();

    clock().SetPaused(true);
    engine().RunFrames(30);
    // Set while paused: the value must be kept without letting time run.
    clock().SetTimeScale(0.5f);  // the user's slow motion easing out during the pause
    engine().RunFrames(30);

    EXPECT_FLOAT_EQ(clock().time(), game);
    EXPECT_TRUE(Only(journal, "body.FixedUpdate").empty());
    EXPECT_FLOAT_EQ(clock().timeScale(), 0.5f);

    clock().SetPaused(false);
    engine().RunFrames(60);
    // One second of frames at 0.5 adds 0.5 s; the earlier 0.2 would have added 0.2 s.
    EXPECT_NEAR(clock().time() - game, 0.5f, 1e-4f) << "resumed at the game's own scale";
}

TEST_F(FrameClock, ANegativeTimeScaleIsTakenAsZero) {
    clock().SetTimeScale(-1);
    EXPECT_FLOAT_EQ(clock().timeScale(), 0);
}

}  // namespace
