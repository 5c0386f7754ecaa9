#pragma once
// The game's window on a desktop: an SDL window holding an OpenGL 3.3 core context, portrait
// by default, resizable, sharp on high-density screens, synchronised to the display when the
// driver allows. It keeps the engine's screen size equal to its drawable size in pixels, asks
// the engine to quit when it is closed, fills the screen while the engine asks it to (F11
// flips that), and passes the user's input on to the game, the game controllers' included.

#include <memory>
#include <optional>
#include <string>

#include "platform/math.hpp"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Engine;
class InputDriver;
class SdlGamepads;
class SdlInputTranslator;

// The window as it first opens.
struct WindowOptions {
    std::string title = "kickrally";
    // Window points, portrait 9:16; a smaller screen gets the largest 9:16 window that fits.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    // Shrinks the window to fit the screen's usable area. The windows whose pixels tests and
    // benchmarks read back keep the size they ask for: the virtual screens they run on now and
    // then report a smaller size for a moment.
    bool fitToDisplay = true;
};

// A width and a height, in window points.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

class Window {
  public:
    // The largest window of the requested shape (portrait 9:16 by default), no larger than
    // requested, that fits with its frame (title bar and borders) into the usable area.
    static WindowSize FitPortrait(WindowSize requested, WindowSize usable, WindowSize frame);

    // Null when there is no display to open a window on, or it lacks OpenGL 3.3 core; `whyNot`
    // then says why in one line.
    static std::unique_ptr<Window> Open(Engine& engine, const WindowOptions& options,
                                        std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The engine the window shows from now on, in place of the one it was opened with (a replay
    // being watched plays its match again in a fresh engine to seek back).
    void Attach(Engine& engine);
    // Where input goes; null drops it.
    void SetInputDriver(InputDriver* driver);
    // Handles everything that happened since the last call.
    void PollEvents();
    void SwapBuffers();

    Vec2 drawableSize() const;
    // True when buffer swaps wait for the display, which then paces the frames.
    bool vsync() const { return vsync_; }
    // Frames a second of the display the window is on; 0 when unknown.
    int refreshRate() const;
    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);

  private:
    // `context` is the window's SDL GL context.
    Window(Engine& engine, SDL_Window* window, void* context);
    void Handle(const SDL_Event& event);
    // Shrinks and centres the window into the display's usable area once its frame is known.
    void FitIntoDisplay(WindowSize requested);
    void RefreshSize();

    Engine* engine_;
    SDL_Window* window_;
    void* context_;
    bool vsync_ = false;
    // The size asked for, when the window is fitted into the display: leaving full screen fits
    // it again, whatever size the window had before.
    std::optional<WindowSize> fitted_;
    std::unique_ptr<SdlInputTranslator> input_;
    // Made at the second poll of events, after the first frame.
    std::unique_ptr<SdlGamepads> gamepads_;
    int polls_ = 0;
    InputDriver* driver_ = nullptr;
};

}  // namespace platform
