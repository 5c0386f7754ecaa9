#pragma once
// Keeps a windowed run from drawing faster than the game's target frame rate when the display
// does not hold it back (no vsync, or a target below the display's rate), and measures the real
// time each frame took for the engine's clock.

#include <chrono>

namespace platform {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // The rate used when the game sets no target.
    static constexpr int kDefaultFrameRate = 60;
    // The unit frame times are measured in.
    static constexpr double kMicrosecond = 1e-6;

    // Real seconds since the previous call, in whole microseconds (the first call gives one frame
    // at `targetFps`).
    double MeasureFrame(int targetFps);
    // Sleeps until the next frame is due at `targetFps`. After a stall the schedule restarts
    // from now rather than rushing frames to catch up.
    void Wait(int targetFps);

    static double FramePeriod(int targetFps);

  private:
    Clock::time_point lastFrame_{};
    Clock::time_point nextDue_{};
    bool started_ = false;
};

}  // namespace platform
