#pragma once
// The frame clock: game time (scaled by the global time scale), unscaled time, real time since
// start-up, the frame and fixed physics steps, and the target frame rate.

#include <cstdint>

namespace platform {

class Clock {
  public:
    static constexpr float kDefaultFixedStep = 1.0f / 120.0f;
    // A frame longer than this (a stall, a breakpoint) advances the game by this much only.
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;

    // Advances by one frame whose real duration was `realSeconds`.
    void BeginFrame(double realSeconds);
    // Advances the fixed-step clock by one fixed step; true while it is behind game time.
    bool FixedStepDue() const;
    void AdvanceFixedStep();

    float time() const { return static_cast<float>(time_); }
    // Game time without single-precision rounding, for measuring short spans late in a run.
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // The real duration this frame was begun with, exactly as given (a replay keeps it).
    double realDeltaTime() const { return realDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return timeScale_; }
    std::int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // A paused game advances no game time whatever its time scale, which it keeps: the user's
    // slow motion may go on setting it, and resuming runs at the scale the game has then.
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  private:
    double time_ = 0, unscaledTime_ = 0, realTime_ = 0, fixedTime_ = 0;
    double realDeltaTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = kDefaultFixedStep;
    float timeScale_ = 1;
    bool paused_ = false;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace platform
