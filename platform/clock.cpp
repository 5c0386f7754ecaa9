/*
 * Turns each frame's real duration into capped, scaled game time, which the fixed steps then catch
 * up with.
 */
#include "platform/clock.hpp"

#include <algorithm>

namespace platform {

void Clock::BeginFrame(double realSeconds) {
    realDeltaTime_ = realSeconds;
    realTime_ += realSeconds;
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(realSeconds, kMaxFrameDelta));
    deltaTime_ = paused_ ? 0 : unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

bool Clock::FixedStepDue() const {
    // The tolerance keeps rounding in the summed times from postponing a step that is due.
    return fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9;
}

void Clock::AdvanceFixedStep() {
    fixedTime_ += fixedDeltaTime_;
}

}  // namespace platform
