#pragma once
// Frames measured as a share of the 16.7 ms a frame has at 60 frames a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "platform/engine.hpp"

namespace bench {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Plays one frame of `engine` per iteration, `finish` after each (glFinish, to count the GPU's
// work), and reports the average share of the frame budget as `budget_share`.
inline void MeasureFrames(benchmark::State& state, platform::Engine& engine,
                          const std::function<void()>& finish) {
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Frame();
        finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budget_share"] =
        benchmark::Counter(seconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
