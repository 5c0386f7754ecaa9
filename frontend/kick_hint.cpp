/*
 * Makes the hint's text from the device last used and the current kick binding. Show() runs on
 * enabling and on every frame, but writes the label only when the device, the language or the
 * kick's name differs from what the line was made for.
 */
#include "frontend/kick_hint.hpp"

#include "match/input_bindings.hpp"
#include "platform/scene_object.hpp"
#include "platform/translation.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {

// The kick's key or button, as the user's device names it.
std::string KickName(InputDevice device) {
    const InputBinding& kick = InputBindings::Active().Of(InputAction::Kick);
    switch (device) {
        case InputDevice::Keyboard:
            return KeyLabel(kick.key);
        case InputDevice::Gamepad:
            // A kick bound to no controller button gives an empty name, which then fills the
            // pattern's place.
            return kick.button ? ButtonLabel(*kick.button) : std::string();
        case InputDevice::Pointer:
            break;
    }
    return {};
}

}  // namespace

std::string KickHint::Line(InputDevice device) const {
    switch (device) {
        case InputDevice::Keyboard:
        case InputDevice::Gamepad: {
            const std::string& pattern = device == InputDevice::Keyboard ? keyboard : gamepad;
            return platform::Translation::Format(
                pattern, {platform::Translation::Translate(KickName(device))});
        }
        case InputDevice::Pointer:
            break;
    }
    // Translated as it is drawn, like every label's own text.
    return pointer;
}

void KickHint::OnEnable() {
    // Makes Show() write the line again even if nothing it depends on has changed while the hint
    // was off.
    shown_ = false;
    Show();
}

void KickHint::Update() {
    Show();
}

void KickHint::Show() {
    if (!text) {
        return;
    }
    const InputDevice device = InputDeviceWatcher::current();
    std::string kickName = KickName(device);
    const std::string& language = platform::Translation::language();
    // For the pointer the name is empty, so rebinding the kick remakes the line only while keys or
    // a controller are in use.
    if (shown_ && device == device_ && language == language_ && kickName == kickName_) {
        return;
    }
    text->text = Line(device);
    if (backing) {
        backing->SetActive(!text->text.empty());
    }
    device_ = device;
    language_ = language;
    kickName_ = std::move(kickName);
    shown_ = true;
}

}  // namespace kickrally
