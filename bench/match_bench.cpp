// The cost of one frame of the match's logic and physics, headless, in the middle of rallies
// played by the scripted user: the share of a 60 fps frame the game itself needs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "autoplay/scripted_user.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// A match in the middle of its rallies. The designer data is loaded once, as the game does:
// records of it outlive each engine.
struct Match {
    Match() {
        static std::shared_ptr<kickrally::GameAssets> shared =
            kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());
        assets = shared;
        platform::Log::SetConsoleEnabled(false);
        platform::Random::Seed(11);
        platform::EngineOptions options;
        options.dataFolder = folder.Path();
        engine = std::make_unique<platform::Engine>(options);
        kickrally::RegisterScenes(*engine, assets);
        engine->scenes().LoadScene(kickrally::kStartupScene);
        kickrally::SingleMatch::Launch(assets->characters.GetCharacter(4));
        engine->CreateObject("ScriptedUser").AddComponent<kickrally::ScriptedUser>();
        engine->RunFrames(240);
    }
    // A fresh store each run, so every run plays the same match from the same start.
    test_support::TempFolder folder{"kickrally-bench-match"};
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<kickrally::GameAssets> assets;
};

void BM_MatchFrameLogicAndPhysics(benchmark::State& state) {
    Match match;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        match.engine->Frame();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    // Every object of the match scene takes part. `budget_share` is the part of the 16.7 ms a
    // frame has at 60 fps that one frame of the game's logic and physics takes; `real_time` how
    // many times faster than real time a headless run plays.
    const double perFrame = seconds.count() / static_cast<double>(state.iterations());
    state.counters["components"] = static_cast<double>(match.engine->allComponents().size());
    state.counters["budget_share"] = perFrame * 60.0;
    state.counters["real_time"] = 1.0 / (perFrame * 60.0);
}
BENCHMARK(BM_MatchFrameLogicAndPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace
