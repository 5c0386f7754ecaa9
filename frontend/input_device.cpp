/*
 * Polls the input once a frame and keeps the last device used in a static that current() reads
 * without needing the watcher. The pointer is tested first, then the keys, then the controller, so
 * a click and a key press in the same frame count as the pointer. A frame without any of these
 * leaves the record as it was.
 */
#include "frontend/input_device.hpp"

#include <cmath>

#include "platform/input.hpp"

namespace kickrally {
namespace {

using platform::Input;

bool PointerPressed() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (Input::GetTouch(i).phase == platform::TouchPhase::Began) {
            return true;
        }
    }
    for (int button = 0; button < platform::kMouseButtonCount; ++button) {
        if (Input::GetMouseButtonDown(button)) {
            return true;
        }
    }
    return false;
}

// Escape (the pause, which a mouse player reaches for too) and the function keys (full screen,
// the frame-rate panel, the debug screen) say nothing of how the user plays.
bool PlayingKeyPressed() {
    if (!Input::anyKeyDown()) {
        return false;
    }
    for (int k = 0; k < platform::kKeyCount; ++k) {
        const auto key = static_cast<platform::Key>(k);
        // Whatever Key lists between F1 and F12 is skipped, so a playing key placed in that range
        // would go unnoticed.
        if (key != platform::Key::Escape && (key < platform::Key::F1 || key > platform::Key::F12) &&
            Input::GetKeyDown(key)) {
            return true;
        }
    }
    return false;
}

bool GamepadUsed() {
    if (Input::gamepadCount() == 0) {
        return false;
    }
    for (int b = 0; b < platform::kGamepadButtonCount; ++b) {
        if (Input::GetGamepadButtonDown(static_cast<platform::GamepadButton>(b))) {
            return true;
        }
    }
    // Each axis is tested alone: a tilt of 0.4 on both is not use, 0.6 on one is. A stick held
    // over counts every frame, not just when it moves.
    return std::abs(Input::GetGamepadAxis(platform::GamepadAxis::LeftX)) >
               InputDeviceWatcher::kStickUse ||
           std::abs(Input::GetGamepadAxis(platform::GamepadAxis::LeftY)) >
               InputDeviceWatcher::kStickUse;
}

}  // namespace

void InputDeviceWatcher::Update() {
    if (PointerPressed()) {
        current_ = InputDevice::Pointer;
    } else if (PlayingKeyPressed()) {
        current_ = InputDevice::Keyboard;
    } else if (GamepadUsed()) {
        current_ = InputDevice::Gamepad;
    }
}

}  // namespace kickrally
