/*
 * Sorts SDL events by type and passes the ones the game reads to the input driver, in the game's
 * own buttons, keys and coordinates. Translate is the entry point and hands each event to the
 * helper for its kind, which returns true when it has called the driver. Mouse and finger
 * positions depend on the sizes last given to SetSizes, so these must be refreshed whenever the
 * window or its drawable changes. The driver is borrowed, and it may be null, which turns
 * translation off.
 */
#include "platform/window/sdl_input_translator.hpp"

namespace platform {

void SdlInputTranslator::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    // FromWindowPoint divides by these sides, so one that is zero or less becomes 1. The
    // drawable's sides are only multiplied by and are kept as given.
    window_ = {windowPoints.x > 0 ? windowPoints.x : 1, windowPoints.y > 0 ? windowPoints.y : 1};
    drawable_ = drawablePixels;
}

Vec2 SdlInputTranslator::FromWindowPoint(int x, int y) const {
    // Scales points to pixels and flips y. With a window of 540 by 960 points and a drawable of
    // 1080 by 1920 pixels, the point (100, 60) becomes (200, 1800).
    return {static_cast<float>(x) * drawable_.x / window_.x,
            (window_.y - static_cast<float>(y)) * drawable_.y / window_.y};
}

Vec2 SdlInputTranslator::FromNormalised(float x, float y) const {
    // SDL gives finger positions as shares of the window, so its size in points is not needed:
    // (0.25, 0.1) on a 1080 by 1920 drawable becomes (270, 1728).
    return {x * drawable_.x, (1 - y) * drawable_.y};
}

bool SdlInputTranslator::Translate(const SDL_Event& event) {
    if (!driver_) {
        // False means the event was not taken; Window::Handle then offers it to the gamepads if it
        // has a driver for them.
        return false;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return TranslateMouse(event);
        case SDL_MOUSEWHEEL:
            return TranslateWheel(event.wheel);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return TranslateTouch(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TranslateKey(event);
        case SDL_WINDOWEVENT:
            return TranslateFocus(event.window);
        default:
            return false;
    }
}

bool SdlInputTranslator::TranslateFocus(const SDL_WindowEvent& window) {
    // Other window events, such as a change of size, are left to the window itself.
    if (window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
        window.event != SDL_WINDOWEVENT_FOCUS_LOST) {
        return false;
    }
    driver_->FocusChanged(window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    return true;
}

bool SdlInputTranslator::TranslateMouse(const SDL_Event& event) {
    // SDL also reports each finger as a mouse; the touch path already has it.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        driver_->MouseMove(FromWindowPoint(event.motion.x, event.motion.y));
        return true;
    }
    std::optional<int> button = ButtonFor(event.button.button);
    // Buttons the game does not read, such as a mouse's side buttons, stop here for press and
    // release alike.
    if (event.button.which == SDL_TOUCH_MOUSEID || !button) {
        return false;
    }
    Vec2 position = FromWindowPoint(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        driver_->MouseDown(*button, position);
    } else {
        driver_->MouseUp(*button, position);
    }
    return true;
}

bool SdlInputTranslator::TranslateWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) {
        return false;
    }
    // Some systems report a "natural" wheel turned the other way round; the game wants the
    // direction the user meant.
    float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    driver_->MouseWheel({wheel.preciseX * sign, wheel.preciseY * sign});
    return true;
}

bool SdlInputTranslator::TranslateTouch(const SDL_Event& event) {
    int id = static_cast<int>(event.tfinger.fingerId);
    Vec2 position = FromNormalised(event.tfinger.x, event.tfinger.y);
    if (event.type == SDL_FINGERDOWN) {
        driver_->TouchDown(id, position);
    } else if (event.type == SDL_FINGERMOTION) {
        driver_->TouchMove(id, position);
    } else {
        // Translate sends three finger events here, so what remains is a finger being lifted.
        driver_->TouchUp(id, position);
    }
    return true;
}

bool SdlInputTranslator::TranslateKey(const SDL_Event& event) {
    // The key code follows the user's keyboard layout, not the key's place on the board, so Key::A
    // is the key that types an A.
    std::optional<Key> key = KeyFor(event.key.keysym.sym);
    // Held keys repeat; the game wants the press and the release only.
    if (!key || event.key.repeat) {
        return false;
    }
    if (event.type == SDL_KEYDOWN) {
        driver_->KeyDown(*key);
    } else {
        driver_->KeyUp(*key);
    }
    return true;
}

// The numbering is not SDL's, which counts left, middle, right from 1; here right comes before
// middle.
std::optional<int> SdlInputTranslator::ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

std::optional<Key> SdlInputTranslator::KeyFor(SDL_Keycode code) {
    // Counts on from the first key of a run, so the letters, digits and function keys must each
    // stay consecutive and in order in Key. SDLK_c, for example, is two steps past SDLK_a and
    // gives the key two after Key::A.
    auto offset = [](Key first, int steps) {
        return static_cast<Key>(static_cast<int>(first) + steps);
    };
    if (code >= SDLK_a && code <= SDLK_z) {
        return offset(Key::A, code - SDLK_a);
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return offset(Key::Digit0, code - SDLK_0);
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return offset(Key::F1, code - SDLK_F1);
    }
    switch (code) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        // Both Enter keys become one Key, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

}  // namespace platform
