// Costs of the engine core the match leans on every frame: a trigger of the user's-hit event with
// a full set of listeners, and resuming a thousand timed routines in one frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/events.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/routine.hpp"

namespace {

// A headless engine without a data folder, with the console quiet.
class BenchEngine {
  public:
    BenchEngine() {
        platform::Log::SetConsoleEnabled(false);
        engine_ = std::make_unique<platform::Engine>();
    }
    ~BenchEngine() {
        engine_.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    platform::Engine& Get() { return *engine_; }

  private:
    std::unique_ptr<platform::Engine> engine_;
};

class HitListener : public platform::Component {
  public:
    void OnHit(platform::Vec2 at, float intensity) { sum += at.x + at.y + intensity; }
    float sum = 0;
};

// The user's hit: seven ordinary listeners and the ball last, as in a match.
void BM_PrioritisedTrigger8Listeners(benchmark::State& state) {
    BenchEngine engine;
    kickrally::Events<platform::Vec2, float> onHit;
    std::vector<HitListener*> listeners;
    for (int i = 0; i < 8; ++i) {
        auto& listener = engine.Get().CreateObject("Listener").AddComponent<HitListener>();
        onHit.Insert(kickrally::Bind(&listener, &HitListener::OnHit), &listener, i == 0 ? -500 : 0);
        listeners.push_back(&listener);
    }
    for (auto _ : state) {
        onHit.Trigger({0.5f, 0.75f}, 1);
    }
    benchmark::DoNotOptimize(listeners.front()->sum);
}
BENCHMARK(BM_PrioritisedTrigger8Listeners);

platform::Routine EveryFrame(int& steps) {
    while (true) {
        ++steps;
        co_await platform::NextFrame{};
    }
}

// One engine frame with `state.range(0)` routines each waiting for the next frame.
void BM_FrameWithRoutines(benchmark::State& state) {
    BenchEngine engine;
    auto& owner = engine.Get().CreateObject("Owner").AddComponent<HitListener>();
    int steps = 0;
    for (int i = 0; i < state.range(0); ++i) {
        (void)owner.StartRoutine(EveryFrame(steps));
    }
    for (auto _ : state) {
        engine.Get().Frame();
    }
    benchmark::DoNotOptimize(steps);
    state.counters["routines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(0)->Arg(1000);

}  // namespace
