// What the game's own sounds cost to make: each is made the first time it is played, on the game
// thread, so an effect must take well under a frame (16.7 ms) and the ambience a few frames at
// most, once per run.

#include <benchmark/benchmark.h>

#include "platform/audio/audio_system.hpp"
#include "progression/level_manager.hpp"
#include "scenes/game_sounds.hpp"

namespace {

using kickrally::Scenes;
namespace sounds = kickrally::sounds;

void BM_MakeSound(benchmark::State& state, const char* name) {
    platform::AudioSystem audio;
    sounds::Register(audio);
    for (auto _ : state) {
        // Registering again forgets the sound made, so each pass makes it anew.
        state.PauseTiming();
        sounds::Register(audio);
        state.ResumeTiming();
        benchmark::DoNotOptimize(audio.Clip(name));
    }
}

void BM_MakeEveryEffect(benchmark::State& state) {
    platform::AudioSystem audio;
    const char* effects[] = {sounds::kKick,   sounds::kBounce, sounds::kNet,    sounds::kPoint,
                             sounds::kWin,    sounds::kLoss,   sounds::kButton, sounds::kCoin,
                             sounds::kPickUp, sounds::kPraise};
    for (auto _ : state) {
        state.PauseTiming();
        sounds::Register(audio);
        state.ResumeTiming();
        for (const char* name : effects) {
            benchmark::DoNotOptimize(audio.Clip(name));
        }
    }
}

BENCHMARK_CAPTURE(BM_MakeSound, kick, sounds::kKick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeSound, win, sounds::kWin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeEveryEffect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, park, sounds::AmbienceOf(Scenes::Normal))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, stadium, sounds::AmbienceOf(Scenes::Stadium))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, beach, sounds::AmbienceOf(Scenes::StadiumTennisSand))
    ->Unit(benchmark::kMillisecond);

}  // namespace
