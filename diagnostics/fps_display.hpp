#pragma once
// The frame-rate panel a developer opens with F3: the rate of this frame, and over the last
// minute the average rate and the rates of the slowest tenth and hundredth of the frames.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/component.hpp"

namespace platform {
class Text;
}

namespace kickrally {

class FPSDisplay : public platform::Component {
  public:
    // The figures cover the frames of this many seconds of real time, newest last.
    static constexpr float kWindowSeconds = 60;
    // However short the frames, the window never holds more than this many.
    static constexpr std::size_t kMaxFrames = 1 << 16;

    platform::Text* fpsValue = nullptr;
    platform::Text* averageValue = nullptr;
    platform::Text* tenPercentValue = nullptr;
    platform::Text* onePercentValue = nullptr;
    // Real frame times in seconds, oldest first.
    std::deque<float> allFrameTimes;
    float lastFpsUpdate = 0;
    float lastLowerValuesUpdate = 0;

    // The frame rate that matches the mean frame time of `values`.
    static float GetMean(const std::vector<float>& values);
    // "00.0": at least two digits before the point, one after.
    static std::string Format(float framesPerSecond);

    void Update() override;

  private:
    void Remember(float frameTime);
    void ShowLowerValues();

    double windowSeconds_ = 0;
};

}  // namespace kickrally
