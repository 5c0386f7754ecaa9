// Cost of routing a held finger over a menu screen: fifty buttons with labels in a grid, the
// finger on the last one, so every frame the event system looks through the whole screen.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/widgets.hpp"

namespace {

void BuildMenu(platform::Engine& engine, int buttons) {
    platform::SceneObject& canvas = engine.CreateObject("Menu");
    canvas.AddComponent<platform::Canvas>();
    auto& grid = engine.CreateObject("Grid", &canvas).AddComponent<platform::GridLayout>();
    grid.size = {1080, 1920};
    grid.cellSize = {200, 150};
    grid.columns = 5;
    for (int i = 0; i < buttons; ++i) {
        platform::SceneObject& tile = engine.CreateObject("Tile", &grid.gameObject());
        tile.AddComponent<platform::Image>().size = grid.cellSize;
        tile.AddComponent<platform::Button>().size = grid.cellSize;
        engine.CreateObject("Label", &tile).AddComponent<platform::Text>().text = "Item";
    }
    grid.Rebuild();
}

void BM_FingerHeldOverAMenuOf50Buttons(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    auto engine = std::make_unique<platform::Engine>();
    BuildMenu(*engine, 50);
    // The last tile: the bottom-right cell of the tenth row, from the top-left of the screen.
    engine->input().TouchDown(0, {900, 1920 - 9 * 150 - 75});
    engine->Frame();
    if (!platform::EventSystem::IsPointerClaimed(0)) {
        state.SkipWithError("the finger missed the last button");
    }
    for (auto _ : state) {
        engine->eventSystem().BeginFrame();
    }
    engine.reset();
    platform::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FingerHeldOverAMenuOf50Buttons)->Unit(benchmark::kMicrosecond);

}  // namespace
