#define SDL_MAIN_HANDLED
#include "platform/window/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine.hpp"
#include "platform/window/sdl_gamepads.hpp"
#include "platform/window/sdl_input_translator.hpp"

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// In a browser: WebGL 2, which is OpenGL ES 3.0.
constexpr int kGlMajor = 3, kGlMinor = 0;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kGlName = "WebGL 2";
#else
constexpr int kGlMajor = 3, kGlMinor = 3;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kGlName = "OpenGL 3.3 core";
#endif
// Room left for a title bar until the window manager says how tall its frame is.
constexpr int kTitleBarAllowance = 40;

// The usable area of the first display (without task bars and docks); nothing when unknown.
bool UsableArea(SDL_Rect& area) {
    return SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0;
}

bool DisplayNamed() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    // An explicitly chosen SDL video driver is trusted to know where to draw.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

bool GlVersionAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the context asked for is the version there is
#else
    return epoxy_gl_version() >= kGlMajor * 10 + kGlMinor;
#endif
}

// Starts SDL's video. The game reads no typed text, only keys, so the input method is given an
// empty compose table: the system's (thousands of lines, for composing accented letters) was
// parsed at every start, about a tenth of the time to the first frame. A table the user named
// is kept.
int StartVideo() {
#ifdef __EMSCRIPTEN__
    return SDL_InitSubSystem(SDL_INIT_VIDEO);
#else
    constexpr const char* kComposeTable = "XCOMPOSEFILE";
    const bool named = std::getenv(kComposeTable) != nullptr;
    if (!named) {
        setenv(kComposeTable, "/dev/null", 1);
    }
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!named) {
        unsetenv(kComposeTable);
    }
    return status;
#endif
}

// Call it before any clean-up: SDL_GetError gives the latest message, which later SDL calls may
// replace.
std::string SdlReason(const std::string& what) {
    return what + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<Window> Window::Open(Engine& engine, const WindowOptions& options,
                                     std::string& whyNot) {
    if (!DisplayNamed()) {
        whyNot = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    SDL_SetMainReady();
    if (StartVideo() != 0) {
        whyNot = SdlReason("the video system does not start");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const WindowSize requested{options.width, options.height};
    WindowSize size = requested;
    SDL_Rect area;
    const bool fit = options.fitToDisplay && !options.fullscreen;
    if (fit && UsableArea(area)) {
        size = FitPortrait(requested, {area.w, area.h}, {0, kTitleBarAllowance});
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        whyNot = SdlReason("the window cannot be opened");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || !GlVersionAvailable()) {
        whyNot = SdlReason(std::string(kGlName) + " is not available");
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> opened(new Window(engine, window, context));
    engine.SetFullscreen(options.fullscreen);
    if (options.fitToDisplay) {
        opened->fitted_ = requested;
    }
    if (fit) {
        opened->FitIntoDisplay(requested);
    }
    opened->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return opened;
}

// Shrinks both sides by one factor, which keeps the proportions, and never enlarges. A request of
// 1000 by 2000 in a usable 1920 by 1040 with a frame 40 high leaves 1000 for the height, so the
// scale is 0.5 and the result 500 by 1000. The floors of 1 keep a tiny display from giving an
// empty window.
WindowSize Window::FitPortrait(WindowSize requested, WindowSize usable, WindowSize frame) {
    const double roomHigh = std::max(usable.height - frame.height, 1);
    const double roomWide = std::max(usable.width - frame.width, 1);
    const double scale = std::min({1.0, roomHigh / requested.height, roomWide / requested.width});
    return {std::max(1, static_cast<int>(requested.width * scale)),
            std::max(1, static_cast<int>(requested.height * scale))};
}

void Window::FitIntoDisplay(WindowSize requested) {
    SDL_Rect area;
    if (!UsableArea(area)) {
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    // Right after the window opens the window manager may not have framed it yet, and reports
    // no title bar: room is left for one all the same, or the bar pushes the window's bottom
    // off the screen.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || top == 0) {
        top = kTitleBarAllowance;
    }
    WindowSize frame{left + right, top + bottom};
    WindowSize size = FitPortrait(requested, {area.w, area.h}, frame);
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, area.x + left + (area.w - size.width - frame.width) / 2,
                          area.y + top + (area.h - size.height - frame.height) / 2);
    RefreshSize();
}

Window::Window(Engine& engine, SDL_Window* window, void* context)
    : engine_(&engine),
      window_(window),
      context_(context),
      input_(std::make_unique<SdlInputTranslator>()) {
    RefreshSize();
}

Window::~Window() {
    gamepads_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Attach(Engine& engine) {
    engine_ = &engine;
    RefreshSize();
}

void Window::SetInputDriver(InputDriver* driver) {
    input_->SetDriver(driver);
    driver_ = driver;
}

void Window::PollEvents() {
    // Controllers are looked for once the first frame is up: the search through the system's
    // devices held back the window's first picture. One already plugged in is reported then.
    if (!gamepads_ && ++polls_ > 1) {
        gamepads_ = std::make_unique<SdlGamepads>();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
    if (engine_->fullscreen() != fullscreen()) {
        SetFullscreen(engine_->fullscreen());
    }
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        engine_->RequestQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            engine_->RequestQuit();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RefreshSize();
        }
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        engine_->SetFullscreen(!engine_->fullscreen());
    }
    if (!input_->Translate(event) && driver_ && gamepads_) {
        gamepads_->Handle(event, *driver_);
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

Vec2 Window::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // 0 stands for an unknown rate, which the run loop does not take as holding a positive target.
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

bool Window::fullscreen() const {
    // The desktop flag contains the bit of ordinary full screen, so either kind counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && fitted_) {
        FitIntoDisplay(*fitted_);
    }
    RefreshSize();
}

void Window::RefreshSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    Vec2 drawable = drawableSize();
    input_->SetSizes({static_cast<float>(width), static_cast<float>(height)}, drawable);
    engine_->SetScreenSize(drawable);
}

}  // namespace platform
