/*
 * Measures real frame times and shows them as frame rates. Once a second of game time has passed,
 * each Update stores its frame in a sliding window; the current rate is refreshed four times a
 * second and the window's figures once a second.
 */
#include "diagnostics/fps_display.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

#include "platform/engine.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

namespace {
constexpr float kGameTimeBeforeFirstFigure = 1;
constexpr float kFpsInterval = 0.25f;
constexpr float kLowerValuesInterval = 1;

std::vector<float> Worst(const std::vector<float>& slowestFirst, std::size_t share) {
    // Rounds up, so a non-empty list always yields at least one frame: 95 frames with a share of
    // 10 give 10, and 5 frames with a share of 100 give 1.
    std::size_t count = (slowestFirst.size() + share - 1) / share;
    return {slowestFirst.begin(), slowestFirst.begin() + static_cast<std::ptrdiff_t>(count)};
}
}  // namespace

float FPSDisplay::GetMean(const std::vector<float>& values) {
    double sum = std::accumulate(values.begin(), values.end(), 0.0);
    // Frames divided by total time, not the mean of the rates: frames of 0.01 s and 0.03 s give 2
    // / 0.04 = 50. The list must not be empty.
    return static_cast<float>(static_cast<double>(values.size()) / sum);
}

std::string FPSDisplay::Format(float framesPerSecond) {
    char text[32];
    // The width of 4 counts the point, so 7.5 becomes "07.5" and 120 becomes "120.0".
    std::snprintf(text, sizeof text, "%04.1f", framesPerSecond);
    return text;
}

void FPSDisplay::Update() {
    if (platform::Time::time() < kGameTimeBeforeFirstFigure) {
        return;
    }
    float now = platform::Time::realtimeSinceStartup();
    float frameTime = platform::Time::unscaledDeltaTime();
    if (now - lastFpsUpdate >= kFpsInterval) {
        lastFpsUpdate = now;
        fpsValue->text = Format(1 / frameTime);
    }
    // Runs before the lower values are worked out, so the window holds at least this frame.
    Remember(frameTime);
    if (now - lastLowerValuesUpdate >= kLowerValuesInterval) {
        lastLowerValuesUpdate = now;
        ShowLowerValues();
    }
}

// Older frames leave the window, so the list stays the same size however long the game runs.
void FPSDisplay::Remember(float frameTime) {
    allFrameTimes.push_back(frameTime);
    windowSeconds_ += frameTime;
    // The oldest frame goes only if the rest still cover the full window, or if there are too
    // many; the newest always stays.
    while (allFrameTimes.size() > 1 && (windowSeconds_ - allFrameTimes.front() >= kWindowSeconds ||
                                        allFrameTimes.size() > kMaxFrames)) {
        windowSeconds_ -= allFrameTimes.front();
        allFrameTimes.pop_front();
    }
}

void FPSDisplay::ShowLowerValues() {
    std::vector<float> slowestFirst(allFrameTimes.begin(), allFrameTimes.end());
    std::sort(slowestFirst.begin(), slowestFirst.end(), std::greater<>());
    averageValue->text = Format(GetMean(slowestFirst));
    tenPercentValue->text = Format(GetMean(Worst(slowestFirst, 10)));
    onePercentValue->text = Format(GetMean(Worst(slowestFirst, 100)));
}

}  // namespace kickrally
