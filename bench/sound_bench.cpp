// What the game's sounds cost on the game thread: making each (once, the first time it is played)
// must take well under a frame (16.7 ms), and playing one (fitting it to the device and handing it
// to the mixer, at every kick) a small share of one.

#include <benchmark/benchmark.h>
#include <stdlib.h>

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

// On SDL's dummy driver, which mixes like a device but plays nowhere.
void BM_PlaySound(benchmark::State& state, const char* name, float pitch) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::AudioSystem audio;
    sounds::Register(audio);
    if (!audio.OpenDevice()) {
        state.SkipWithError("no dummy sound driver");
        return;
    }
    audio.PlayOneShot(name, 1, pitch);
    for (auto _ : state) {
        audio.PlayOneShot(name, 1, pitch);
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

BENCHMARK_CAPTURE(BM_PlaySound, kick, sounds::kKick, 1.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaySound, kickHigher, sounds::kKick, 1.35f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaySound, win, sounds::kWin, 1.0f)->Unit(benchmark::kMicrosecond);

}  // namespace
