#pragma once
// The game's window on a desktop: an SDL window holding an OpenGL 3.3 core context, portrait
// by default, resizable, sharp on high-density screens, synchronised to the display when the
// driver allows. It keeps the engine's screen size equal to its drawable size in pixels, asks
// the engine to quit when it is closed, toggles full screen on F11, and passes the user's
// input on to the game.

#include <memory>
#include <string>

#include "platform/math.hpp"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Engine;
class InputDriver;
class SdlInputTranslator;

// The window as it first opens.
struct WindowOptions {
    std::string title = "kickrally";
    int width = 540;  // window points
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
};

class Window {
  public:
    // Null when there is no display to open a window on, or it lacks OpenGL 3.3 core; `whyNot`
    // then says why in one line.
    static std::unique_ptr<Window> Open(Engine& engine, const WindowOptions& options,
                                        std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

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
    void RefreshSize();

    Engine& engine_;
    SDL_Window* window_;
    void* context_;
    bool vsync_ = false;
    std::unique_ptr<SdlInputTranslator> input_;
};

}  // namespace platform
