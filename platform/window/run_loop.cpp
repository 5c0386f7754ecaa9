/*
 * Drives the engine one frame at a time until a quit is requested or the optional frame count is
 * reached. RunLoop opens a window when one is wanted and hands it to RunWindowed, which polls
 * events, runs the frame, may save a screenshot, swaps buffers and then paces. When no window
 * opens, a screenshot run ends with 1, and other runs use the caller's fallback or go headless.
 */
#include "platform/window/run_loop.hpp"

#include <stdexcept>

#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/window/frame_pacer.hpp"

namespace platform {
namespace {

bool FramesLeft(const Engine& engine, const LoopOptions& options, int done) {
    return !engine.quitRequested() && (!options.frames || done < *options.frames);
}

void RunHeadless(Engine& engine, const LoopOptions& options) {
    for (int done = 0; FramesLeft(engine, options, done); ++done) {
        engine.Frame();
    }
}

// Saves the frame just drawn; false (logged) when it cannot be written.
bool SaveScreenshot(const Window& window, const ScreenshotRequest& request) {
    Vec2 size = window.drawableSize();
    FrameCapture capture =
        FrameCapture::ReadBackBuffer(static_cast<int>(size.x), static_cast<int>(size.y));
    try {
        capture.WritePng(request.file);
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
        return false;
    }
    Log::Info("Screenshot saved", request.file.string());
    return true;
}

// Whether the display's vsync already holds the game to its target rate.
bool DisplayPaces(const Window& window, int targetFps) {
    // The rate is 0 when unknown, and then a game with a target still needs the pacer. With vsync
    // at 60 Hz, a target of 60 or 120 is held by the display, while 30 is not.
    int refresh = window.refreshRate();
    return window.vsync() && (targetFps <= 0 || (refresh > 0 && targetFps >= refresh));
}

int RunWindowed(Engine& engine, const LoopOptions& options, Window& window) {
    // Destroyed on return, so before the caller's window and the GL context that window deletes.
    Renderer renderer(engine, options.renderer);
    window.SetInputDriver(&engine.input());
    FramePacer pacer;
    int status = 0;
    for (int done = 0; FramesLeft(engine, options, done);) {
        window.PollEvents();
        if (engine.quitRequested()) {
            break;
        }
        engine.Frame(pacer.MeasureFrame(engine.clock().targetFrameRate()));
        ++done;
        // The picture is read before the swap, because the back buffer's contents are undefined
        // after it. The quit ends the loop even if more frames were asked for.
        if (options.screenshot && done == options.screenshot->afterFrames) {
            status = SaveScreenshot(window, *options.screenshot) ? 0 : 1;
            engine.RequestQuit();
        }
        window.SwapBuffers();
        // The last frame is not waited after: the window closes as soon as it is shown.
        if (FramesLeft(engine, options, done) &&
            !DisplayPaces(window, engine.clock().targetFrameRate())) {
            pacer.Wait(engine.clock().targetFrameRate());
        }
    }
    window.SetInputDriver(nullptr);
    return status;
}

}  // namespace

int RunLoop(Engine& engine, const LoopOptions& options) {
    // The count is at least 1 when it is compared, so a smaller number would never match.
    if (options.screenshot && options.screenshot->afterFrames < 1) {
        Log::Error("A screenshot needs at least one frame drawn first",
                   options.screenshot->file.string());
        return 1;
    }
    // A screenshot is read from a window's back buffer, so it needs a window even when headless is
    // set.
    bool wantWindow = !options.headless || options.screenshot;
    if (wantWindow) {
        std::string whyNot;
        if (auto window = Window::Open(engine, options.window, whyNot)) {
            return RunWindowed(engine, options, *window);
        }
        if (options.screenshot) {
            Log::Error("No screenshot can be taken: " + whyNot, options.screenshot->file.string());
            return 1;
        }
        Log::Warning("Running headless: " + whyNot);
        if (options.withoutDisplay) {
            return options.withoutDisplay();
        }
    }
    RunHeadless(engine, options);
    return 0;
}

}  // namespace platform
