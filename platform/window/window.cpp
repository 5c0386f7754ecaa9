#define SDL_MAIN_HANDLED
#include "platform/window/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine.hpp"
#include "platform/window/sdl_input_translator.hpp"

namespace platform {
namespace {

constexpr int kGlMajor = 3, kGlMinor = 3;

bool DisplayNamed() {
    // An explicitly chosen SDL video driver is trusted to know where to draw.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SdlReason("the video system does not start");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        whyNot = SdlReason("the window cannot be opened");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || epoxy_gl_version() < kGlMajor * 10 + kGlMinor) {
        whyNot = SdlReason("OpenGL 3.3 core is not available");
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> opened(new Window(engine, window, context));
    opened->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return opened;
}

Window::Window(Engine& engine, SDL_Window* window, void* context)
    : engine_(engine),
      window_(window),
      context_(context),
      input_(std::make_unique<SdlInputTranslator>()) {
    RefreshSize();
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetInputDriver(InputDriver* driver) {
    input_->SetDriver(driver);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        engine_.RequestQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            engine_.RequestQuit();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RefreshSize();
        }
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        SetFullscreen(!fullscreen());
    }
    input_->Translate(event);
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
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

void Window::RefreshSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    Vec2 drawable = drawableSize();
    input_->SetSizes({static_cast<float>(width), static_cast<float>(height)}, drawable);
    engine_.SetScreenSize(drawable);
}

}  // namespace platform
