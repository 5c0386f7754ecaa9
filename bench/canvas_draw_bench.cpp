// Cost of the interface: drawing a menu screen of 50 widgets (rounded tiles with icons, wrapped
// names and fitted prices) as a share of the 16.7 ms a frame has at 60 frames a second, and the
// start-up cost of the renderer (compiling its programs, baking the font and icon atlas and
// uploading it). Measured to the end of the GPU's work (glFinish), without the buffer swap.
// Start-up is measured once, as the game pays it: the driver's first-use costs count, so run
// it in a process of its own. Needs a display, e.g.
//   xvfb-run -a -s "-screen 0 1200x2000x24" ./kickrally_bench --benchmark_filter=InterfaceMenu
//   xvfb-run -a -s "-screen 0 1200x2000x24" ./kickrally_bench --benchmark_filter=StartUp

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "bench/frame_budget.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/widgets.hpp"
#include "platform/window/window.hpp"

namespace {

using namespace platform;

std::unique_ptr<Window> OpenWindow(Engine& engine, benchmark::State& state) {
    WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.vsync = false;
    options.fitToDisplay = false;
    options.resizable = false;
    std::string whyNot;
    auto window = Window::Open(engine, options, whyNot);
    if (!window) {
        state.SkipWithError(whyNot.c_str());
    }
    return window;
}

template <class W>
W& AddWidget(Engine& engine, SceneObject& parent, Vec2 at, Vec2 size) {
    SceneObject& o = engine.CreateObject("Widget", &parent);
    o.SetLocalPosition({at.x, at.y, 0});
    auto& widget = o.AddComponent<W>();
    widget.size = size;
    return widget;
}

// Ten shop tiles of five widgets each: a rounded tile, its icon, its name wrapped over two
// lines, a coin icon and a price fitted to its box.
void BuildMenuScreen(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("Menu");
    canvas.AddComponent<Canvas>();
    const Icon icons[] = {Icon::Star, Icon::Trophy, Icon::Lock, Icon::Cart, Icon::Gear};
    for (int i = 0; i < 10; ++i) {
        Vec2 at{i % 2 == 0 ? -260.0f : 260.0f, 760.0f - 170 * i};
        Image& tile = AddWidget<Image>(engine, canvas, at, {480, 150});
        tile.color = {0.2f, 0.3f, 0.6f, 1};
        tile.cornerRadius = 30;
        SceneObject& t = tile.gameObject();
        AddWidget<Image>(engine, t, {-170, 0}, {100, 100}).icon = icons[i % 5];
        Text& name = AddWidget<Text>(engine, t, {20, 20}, {260, 100});
        name.text = "Golden boots of the champion " + std::to_string(i);
        name.fontSize = 36;
        name.wrap = true;
        AddWidget<Image>(engine, t, {100, -45}, {40, 40}).icon = Icon::Coin;
        Text& price = AddWidget<Text>(engine, t, {170, -45}, {100, 40});
        price.text = std::to_string(1250 * (i + 1));
        price.fontSize = 40;
        price.bestFit = true;
    }
}

void BM_InterfaceMenuFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    auto window = OpenWindow(engine, state);
    if (!window) {
        return;
    }
    Renderer renderer(engine);
    BuildMenuScreen(engine);
    engine.Frame();
    glFinish();
    bench::MeasureFrames(state, engine, [] { glFinish(); });
    state.counters["draw_calls"] = renderer.drawCalls();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_InterfaceMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InterfaceStartUp(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    auto window = OpenWindow(engine, state);
    if (!window) {
        return;
    }
    for (auto _ : state) {
        Renderer renderer(engine);
        glFinish();
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_InterfaceStartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
