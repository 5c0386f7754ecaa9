#pragma once
// The names of keys and controller buttons, as the settings store keeps a binding and as the
// controls page shows it: one fixed name each ("Space", "UpArrow", "South").

#include <optional>
#include <string>
#include <string_view>

#include "platform/input_driver.hpp"

namespace platform {

std::string KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);
std::string GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonNamed(std::string_view name);

}  // namespace platform
