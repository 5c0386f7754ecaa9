#pragma once
// Which key and which controller button play each of the user's actions in a match: aiming the
// arrow, kicking with it, walking to it and pausing. The user may rebind each one on the
// controls page; the choice is kept in the settings store under "controls/<action>/key" and
// "controls/<action>/button" as the key's or button's name. A stored binding the game cannot
// read (an unknown name, or one that clashes with another action) falls back to its default
// with one warning. The controller's left stick always aims as well.

#include <array>
#include <optional>
#include <string>

#include "platform/input_driver.hpp"

namespace platform {
class SettingsStore;
}

namespace kickrally {

enum class InputAction { AimUp, AimDown, AimLeft, AimRight, Kick, Walk, Pause };

inline constexpr int kInputActionCount = static_cast<int>(InputAction::Pause) + 1;

struct InputBinding {
    platform::Key key;
    // The aim has the stick and the d-pad instead of a button of its own.
    std::optional<platform::GamepadButton> button;
};

class InputBindings {
  public:
    static constexpr const char* kKeyPrefix = "controls/";

    // The defaults: the arrow keys aim, Space kicks, Left Shift walks, Escape pauses; the
    // controller's south button kicks, the west one walks and Start pauses.
    InputBindings();

    // The bindings the store holds, each unreadable one reported once and left at its default.
    static InputBindings Load(const platform::SettingsStore& store);
    // The bindings of this run, read from the engine's store at first use.
    static InputBindings& Active();

    // The action's name in the store ("aimUp", "kick").
    static const char* Name(InputAction action);
    const InputBinding& Of(InputAction action) const { return bindings_[static_cast<int>(action)]; }

    // Held or pressed this frame, on the keyboard or a controller.
    bool Held(InputAction action) const;
    bool Pressed(InputAction action) const;

    // Rebinds and stores the action; refused, with the reason for the user, when another action
    // (or the game itself) already uses the key or button.
    std::optional<std::string> BindKey(InputAction action, platform::Key key,
                                       platform::SettingsStore& store);
    std::optional<std::string> BindButton(InputAction action, platform::GamepadButton button,
                                          platform::SettingsStore& store);
    // Every action back to its default, and the stored bindings gone.
    void ResetToDefaults(platform::SettingsStore& store);

    // The action that already uses the key or button, other than `except`.
    std::optional<InputAction> KeyUser(platform::Key key, InputAction except) const;
    std::optional<InputAction> ButtonUser(platform::GamepadButton button, InputAction except) const;

  private:
    std::array<InputBinding, kInputActionCount> bindings_;
};

// The name a player reads for a key or a controller button ("Up arrow", "Enter", "South
// button"), in English: a screen's label translates it as it is drawn, and a sentence that names
// it translates it with Translation::Translate. Letters, digits and F-keys read as themselves.
std::string KeyLabel(platform::Key key);
std::string ButtonLabel(platform::GamepadButton button);

// Keys the game reads for itself in every screen (full screen, the frame-rate panel, the menus'
// focus), which no action may take.
bool ReservedKey(platform::Key key);
// Buttons the menus read for themselves.
bool ReservedButton(platform::GamepadButton button);

}  // namespace kickrally
