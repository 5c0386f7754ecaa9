// Cost of a frame of the match screen's coin counter with thirty coins flying into it (the
// bonus stage's payout), beside the same frame with none, as a share of the 16.7 ms a frame has
// at 60 frames a second: the game's side alone (the copies' tweens and components), and drawn
// in a window to the end of the GPU's work. The drawn case needs a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x2000x24" ./kickrally_bench --benchmark_filter=Coins

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "bench/frame_budget.hpp"
#include "economy/coins_hud.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/window/window.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/match_scene.hpp"

namespace {

// Long enough that every copy is still in flight at the last iteration.
constexpr float kFlightSeconds = 100000;

void LaunchCoins(platform::Engine& engine, int coins) {
    static const auto assets = kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());
    kickrally::match_scene::BuildCoinsHUD(engine, *assets);
    engine.Frame();
    kickrally::CoinsHUD::DoCoinAnimationToHUD({0, -400, 0}, coins, 50, 1, {}, kFlightSeconds);
    engine.Frame();
}

void BM_FrameWithFlyingCoins(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    {
        platform::Engine engine;
        LaunchCoins(engine, static_cast<int>(state.range(0)));
        bench::MeasureFrames(state, engine, [] {});
    }
    platform::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithFlyingCoins)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameWithFlyingCoins(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    {
        platform::Engine engine;
        platform::WindowOptions options;
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        options.fitToDisplay = false;
        options.resizable = false;
        std::string whyNot;
        auto window = platform::Window::Open(engine, options, whyNot);
        if (!window) {
            state.SkipWithError(whyNot.c_str());
        } else {
            platform::Renderer renderer(engine);
            LaunchCoins(engine, static_cast<int>(state.range(0)));
            glFinish();
            bench::MeasureFrames(state, engine, [] { glFinish(); });
        }
    }
    platform::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RenderFrameWithFlyingCoins)
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
