/*
 * Times frames on a steady clock and sleeps against a running due time, which the first
 * MeasureFrame sets and Wait moves on by one period per call.
 */
#include "platform/window/frame_pacer.hpp"

#include <cmath>
#include <thread>

namespace platform {

double FramePacer::FramePeriod(int targetFps) {
    return 1.0 / (targetFps > 0 ? targetFps : kDefaultFrameRate);
}

double FramePacer::MeasureFrame(int targetFps) {
    Clock::time_point now = Clock::now();
    double seconds =
        started_ ? std::chrono::duration<double>(now - lastFrame_).count() : FramePeriod(targetFps);
    if (!started_) {
        nextDue_ = now;
        started_ = true;
    }
    lastFrame_ = now;
    // In whole microseconds, so that a replay's file holds each frame's time exactly.
    return static_cast<double>(std::llround(seconds * 1e6)) * kMicrosecond;
}

void FramePacer::Wait(int targetFps) {
    auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(FramePeriod(targetFps)));
    nextDue_ += period;
    Clock::time_point now = Clock::now();
    // A frame late by up to one period keeps the schedule: at 60 fps, 5 ms late makes the next
    // wait 5 ms shorter.
    if (nextDue_ > now) {
        std::this_thread::sleep_until(nextDue_);
    } else if (now - nextDue_ > period) {
        nextDue_ = now;
    }
}

}  // namespace platform
