// Cost of the real match in a window: one frame of the match scene (every object it has, the
// scripted user playing) drawn, and the time from nothing to the first frame shown. Frame
// figures are shares of the 16.7 ms a frame has at 60 frames a second: `budget_share` the wall
// time to the end of the GPU's work (glFinish), `cpu_share` the CPU the whole process spent,
// the software rasteriser's threads included. Needs a display at least 1080 x 1920, e.g.
//   xvfb-run -a -s "-screen 0 1280x2000x24" ./kickrally_bench --benchmark_filter=RealMatch

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

#include "autoplay/scripted_user.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_manager.hpp"
#include "platform/window/window.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using namespace platform;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Frames played before measuring: past the serve, into the first rally.
constexpr int kWarmUpFrames = 90;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A window, a renderer and the match scene with the scripted user playing it.
class RealMatch {
  public:
    RealMatch(int width, int height, std::string& whyNot) {
        Random::Seed(5);
        EngineOptions options;
        options.dataFolder = folder_.Path();
        options.headless = false;
        engine_ = std::make_unique<Engine>(options);
        WindowOptions window;
        window.width = width;
        window.height = height;
        window.resizable = false;
        window.vsync = false;
        window.fitToDisplay = false;
        window_ = Window::Open(*engine_, window, whyNot);
        if (!window_) {
            return;
        }
        Vec2 drawable = window_->drawableSize();
        if (drawable.x < width || drawable.y < height) {
            whyNot = "the screen is smaller than the window; use a larger virtual screen";
            return;
        }
        renderer_ = std::make_unique<Renderer>(*engine_);
        assets_ = kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());
        kickrally::RegisterScenes(*engine_, assets_);
        engine_->scenes().LoadScene(kickrally::kStartupScene);
        kickrally::SingleMatch::Launch(assets_->characters.GetCharacter(1));
        engine_->CreateObject("ScriptedUser").AddComponent<kickrally::ScriptedUser>();
    }

    ~RealMatch() {
        renderer_.reset();
        window_.reset();
        engine_.reset();
    }

    bool ready() const { return renderer_ != nullptr; }
    Engine& engine() { return *engine_; }
    Window& window() { return *window_; }
    const Renderer& renderer() const { return *renderer_; }

    int MeshesDrawn() const {
        int count = 0;
        for (const Component* c : engine_->allComponents()) {
            count += c->isActiveAndEnabled() && dynamic_cast<const MeshRenderer*>(c) ? 1 : 0;
        }
        return count;
    }

  private:
    test_support::TempFolder folder_{"kickrally-bench"};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<kickrally::GameAssets> assets_;
};

void BM_RenderRealMatchFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::string whyNot;
    RealMatch match(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), whyNot);
    if (!match.ready()) {
        state.SkipWithError(whyNot.c_str());
        Log::SetConsoleEnabled(true);
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        match.engine().Frame();
    }
    glFinish();
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        double cpuStart = ProcessCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        match.engine().Frame();
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuStart;
    }
    using benchmark::Counter;
    state.counters["budget_share"] =
        Counter(seconds / kFrameBudgetSeconds, Counter::kAvgIterations);
    state.counters["cpu_share"] = Counter(cpu / kFrameBudgetSeconds, Counter::kAvgIterations);
    state.counters["meshes"] = match.MeshesDrawn();
    state.counters["draw_calls"] = match.renderer().drawCalls();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RenderRealMatchFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the first match frame on screen: the window opened, the renderer made, the
// game data loaded, the scenes built, one frame drawn and swapped.
void BM_RealMatchFirstFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string whyNot;
        RealMatch match(540, 960, whyNot);
        if (!match.ready()) {
            state.SkipWithError(whyNot.c_str());
            break;
        }
        match.engine().Frame();
        match.window().SwapBuffers();
        glFinish();
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["budget_share"] =
        benchmark::Counter(seconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RealMatchFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
