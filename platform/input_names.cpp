/*
 * Turns keys and controller buttons into fixed names and back. Letters and digits are computed
 * from the enum value, the rest read from tables in enum order. The reverse lookups search those
 * same names, so both directions agree.
 */
#include "platform/input_names.hpp"

#include <array>

namespace platform {
namespace {

// Must keep the order of Key from UpArrow on, since KeyName indexes by the distance from it: Space
// is 40 - 36 = 4.
constexpr std::array<std::string_view, kKeyCount - static_cast<int>(Key::UpArrow)> kNamedKeys = {
    "UpArrow",     "DownArrow",    "LeftArrow", "RightArrow", "Space",   "Escape",  "Return",
    "Tab",         "Backspace",    "F1",        "F2",         "F3",      "F4",      "F5",
    "F6",          "F7",           "F8",        "F9",         "F10",     "F11",     "F12",
    "LeftControl", "RightControl", "LeftShift", "RightShift", "LeftAlt", "RightAlt"};

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "South",         "East",   "West",      "North",      "Back",
    "Guide",         "Start",  "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DpadUp", "DpadDown",  "DpadLeft",   "DpadRight"};

// A key or button added to the lists above without a name leaves the last entry empty.
static_assert(!kNamedKeys.back().empty() && !kButtonNames.back().empty());

}  // namespace

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (key <= Key::Z) {
        return std::string(1, static_cast<char>('A' + k));
    }
    if (key <= Key::Digit9) {
        // Digit7 is 33 and Digit0 is 26, which gives '0' + 7, the character 7.
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Digit0)));
    }
    return std::string(kNamedKeys[k - static_cast<int>(Key::UpArrow)]);
}

std::optional<Key> KeyNamed(std::string_view name) {
    for (int k = 0; k < kKeyCount; ++k) {
        // The match is exact and case-sensitive: "A" finds a key, "a" does not.
        if (KeyName(static_cast<Key>(k)) == name) {
            return static_cast<Key>(k);
        }
    }
    return std::nullopt;
}

std::string GamepadButtonName(GamepadButton button) {
    return std::string(kButtonNames[static_cast<int>(button)]);
}

std::optional<GamepadButton> GamepadButtonNamed(std::string_view name) {
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        // The index found is itself the enum value, as the table follows GamepadButton's order.
        if (kButtonNames[b] == name) {
            return static_cast<GamepadButton>(b);
        }
    }
    return std::nullopt;
}

}  // namespace platform
