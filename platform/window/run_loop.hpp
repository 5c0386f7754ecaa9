#pragma once
// The one frame loop of the game, headless or in a window; game logic cannot tell which runs
// it.
//   Headless: engine.Frame() on the virtual clock until the game quits or the frame count is
//   reached.
//   Windowed: each frame handles the window's events (the user's input goes to the engine's
//   Input), runs engine.Frame with the real time the last frame took, shows the picture, and
//   waits for the target frame rate when the display does not hold the pace. With no display
//   it says so in one line and runs headless.
// A screenshot run draws the given number of frames in a window, saves the last one as a PNG,
// and quits.

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/render/renderer.hpp"
#include "platform/window/window.hpp"

namespace platform {

class Engine;

// A picture of the game after it has drawn `afterFrames` frames.
struct ScreenshotRequest {
    int afterFrames = 1;
    std::filesystem::path file;
};

// How the game is run: headless or windowed, for how long, and with what window.
struct LoopOptions {
    bool headless = true;
    // Quit after this many frames; none runs until the game quits.
    std::optional<int> frames;
    std::optional<ScreenshotRequest> screenshot;
    WindowOptions window;
    RendererOptions renderer;
    // What a windowed run does instead when there is no display; without it, it runs headless.
    std::function<int()> withoutDisplay;
};

// 0 when the run ended normally, 1 when a requested screenshot could not be made (the reason
// is logged).
int RunLoop(Engine& engine, const LoopOptions& options);

}  // namespace platform
