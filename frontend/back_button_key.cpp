/*
 * Clicks the assigned button in the frame Escape or the controller's east button goes down; with
 * no button assigned, nothing happens.
 */
#include "frontend/back_button_key.hpp"

#include "platform/input.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void BackButtonKey::Update() {
    using platform::Input;
    if (button && (Input::GetKeyDown(platform::Key::Escape) ||
                   Input::GetGamepadButtonDown(platform::GamepadButton::East))) {
        button->Click();
    }
}

}  // namespace kickrally
