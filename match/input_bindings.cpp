/*
 * Maps the game's actions to a key and, for some of them, a gamepad button, and keeps the user's
 * changes in the settings store. Load starts from the defaults, lays the stored names over them
 * and then takes back moved bindings that clash; Active holds the loaded set for the running game.
 * BindKey and BindButton check for reserved and taken inputs before they touch the set or the
 * store, and return a sentence for the user on refusal or nothing on success. Held and Pressed
 * accept either the key or the button.
 */
#include "match/input_bindings.hpp"

#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/input_names.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/translation.hpp"

namespace kickrally {
namespace {

using platform::GamepadButton;
using platform::Key;

// The loops over actions follow this order, so it also decides which of two clashing moved
// bindings Load looks at first. An action missing here would not be loaded, reset or checked for
// clashes.
constexpr InputAction kActions[kInputActionCount] = {
    InputAction::AimUp, InputAction::AimDown, InputAction::AimLeft, InputAction::AimRight,
    InputAction::Kick,  InputAction::Walk,    InputAction::Pause};

// Indexed by the action's integer value, so the rows must stand in the order of the enum. A row
// without a button marks an action that cannot have one: Load ignores a stored button for it and
// BindButton refuses.
constexpr InputBinding kDefaults[kInputActionCount] = {
    {Key::UpArrow, std::nullopt},       {Key::DownArrow, std::nullopt},
    {Key::LeftArrow, std::nullopt},     {Key::RightArrow, std::nullopt},
    {Key::Space, GamepadButton::South}, {Key::LeftShift, GamepadButton::West},
    {Key::Escape, GamepadButton::Start}};

// For Kick this is the prefix followed by "kick/key"; the button is stored beside it under
// "kick/button".
std::string KeyKey(InputAction action) {
    return std::string(InputBindings::kKeyPrefix) + InputBindings::Name(action) + "/key";
}

std::string ButtonKey(InputAction action) {
    return std::string(InputBindings::kKeyPrefix) + InputBindings::Name(action) + "/button";
}

std::string Said(const std::string& pattern, const std::vector<std::string>& parts) {
    return platform::Translation::Format(pattern, parts);
}

// There is no default case, so a compiler can warn when a new action has no label. Pause leaves
// the switch and is returned at the end, which also gives the function a result for a value
// outside the enum.
std::string EnglishLabel(InputAction action) {
    switch (action) {
        case InputAction::AimUp:
            return "Aim up";
        case InputAction::AimDown:
            return "Aim down";
        case InputAction::AimLeft:
            return "Aim left";
        case InputAction::AimRight:
            return "Aim right";
        case InputAction::Kick:
            return "Kick";
        case InputAction::Walk:
            return "Walk to the arrow";
        case InputAction::Pause:
            break;
    }
    return "Pause";
}

// Whose binding a clash names to the user, in the user's language.
std::string Label(InputAction action) {
    return platform::Translation::Translate(EnglishLabel(action));
}

// The stored name, if any, as a key or button: none when absent, the default when unreadable.
template <class T, class Named>
std::optional<T> Stored(const platform::SettingsStore& store, const std::string& key, T fallback,
                        Named named, const char* what) {
    // In Load both outcomes leave the default in place, but an absent name is the normal case and
    // passes silently, while an unreadable one is logged.
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    std::string name = store.GetString(key);
    if (std::optional<T> value = named(name)) {
        return value;
    }
    platform::Log::Warning(
        key + " is not a " + what + " the game knows (got \"" + name + "\"); using the default",
        store.File().string());
    return fallback;
}

// Null means that the key has no label of its own here, and KeyLabel then takes the platform's
// name for it.
const char* NamedKeyLabel(Key key) {
    switch (key) {
        case Key::UpArrow:
            return "Up arrow";
        case Key::DownArrow:
            return "Down arrow";
        case Key::LeftArrow:
            return "Left arrow";
        case Key::RightArrow:
            return "Right arrow";
        case Key::Space:
            return "Space";
        case Key::Escape:
            return "Esc";
        case Key::Return:
            return "Enter";
        case Key::Tab:
            return "Tab";
        case Key::Backspace:
            return "Backspace";
        case Key::LeftControl:
            return "Left Ctrl";
        case Key::RightControl:
            return "Right Ctrl";
        case Key::LeftShift:
            return "Left Shift";
        case Key::RightShift:
            return "Right Shift";
        case Key::LeftAlt:
            return "Left Alt";
        case Key::RightAlt:
            return "Right Alt";
        default:
            return nullptr;
    }
}

// A key or button as a sentence for the user names it, in the user's language.
std::string InLanguage(Key key) {
    return platform::Translation::Translate(KeyLabel(key));
}

std::string InLanguage(GamepadButton button) {
    return platform::Translation::Translate(ButtonLabel(button));
}

}  // namespace

std::string KeyLabel(Key key) {
    const char* label = NamedKeyLabel(key);
    // Key::Escape reads "Esc" from the list above; Key::F1 is not in it and gets
    // platform::KeyName's text.
    return label ? label : platform::KeyName(key);
}

// The face buttons are named by position because the letters and symbols printed on them differ
// between controllers.
std::string ButtonLabel(GamepadButton button) {
    switch (button) {
        case GamepadButton::South:
            return "South button";
        case GamepadButton::East:
            return "East button";
        case GamepadButton::West:
            return "West button";
        case GamepadButton::North:
            return "North button";
        case GamepadButton::Back:
            return "Back button";
        case GamepadButton::Guide:
            return "Guide button";
        case GamepadButton::Start:
            return "Start button";
        case GamepadButton::LeftStick:
            return "Left stick press";
        case GamepadButton::RightStick:
            return "Right stick press";
        case GamepadButton::LeftShoulder:
            return "Left shoulder";
        case GamepadButton::RightShoulder:
            return "Right shoulder";
        case GamepadButton::DpadUp:
            return "D-pad up";
        case GamepadButton::DpadDown:
            return "D-pad down";
        case GamepadButton::DpadLeft:
            return "D-pad left";
        case GamepadButton::DpadRight:
            break;
    }
    return "D-pad right";
}

InputBindings::InputBindings() {
    // A new set is complete from the start, so Load has to write just what the store changes.
    for (int a = 0; a < kInputActionCount; ++a) {
        bindings_[a] = kDefaults[a];
    }
}

// These names are part of the stored keys and are not shown to the user. Renaming one would make
// Load miss the bindings users have already saved.
const char* InputBindings::Name(InputAction action) {
    switch (action) {
        case InputAction::AimUp:
            return "aimUp";
        case InputAction::AimDown:
            return "aimDown";
        case InputAction::AimLeft:
            return "aimLeft";
        case InputAction::AimRight:
            return "aimRight";
        case InputAction::Kick:
            return "kick";
        case InputAction::Walk:
            return "walk";
        case InputAction::Pause:
            break;
    }
    return "pause";
}

InputBindings InputBindings::Load(const platform::SettingsStore& store) {
    InputBindings loaded;
    for (InputAction action : kActions) {
        int a = static_cast<int>(action);
        InputBinding& binding = loaded.bindings_[a];
        if (auto key = Stored(store, KeyKey(action), kDefaults[a].key, platform::KeyNamed, "key")) {
            binding.key = *key;
        }
        // The test also guards the dereference of the default button on the next line, which is
        // empty for the four aim actions.
        if (kDefaults[a].button) {
            if (auto button = Stored(store, ButtonKey(action), *kDefaults[a].button,
                                     platform::GamepadButtonNamed, "controller button")) {
                binding.button = *button;
            }
        }
    }
    // Only a store changed by hand holds a clash: the action it moved gives way (the first
    // of two it moved).
    for (InputAction action : kActions) {
        int a = static_cast<int>(action);
        InputBinding& binding = loaded.bindings_[a];
        // A binding still on its default does not give way. If the store puts Kick on the up arrow
        // and leaves AimUp alone, Kick goes back to Space. If it puts AimUp and Kick on one free
        // key, AimUp comes first and goes back to the up arrow, after which Kick no longer clashes
        // and keeps the key. This pass runs after all names are read because a clash may be with a
        // later action.
        bool keyMoved = binding.key != kDefaults[a].key;
        if (keyMoved && (ReservedKey(binding.key) || loaded.KeyUser(binding.key, action))) {
            platform::Log::Warning(KeyKey(action) + " takes " + platform::KeyName(binding.key) +
                                       ", which another action or the game uses; using the "
                                       "default",
                                   store.File().string());
            // The store is const here and keeps the clashing name, so the same warning comes at
            // the next load until the binding is set again or reset.
            binding.key = kDefaults[a].key;
        }
        bool buttonMoved = binding.button != kDefaults[a].button;
        // A button that differs from its default was read from the store, so it holds a value and
        // can be dereferenced below.
        if (buttonMoved &&
            (ReservedButton(*binding.button) || loaded.ButtonUser(*binding.button, action))) {
            platform::Log::Warning(ButtonKey(action) + " takes " +
                                       platform::GamepadButtonName(*binding.button) +
                                       ", which another action or the menus use; using the "
                                       "default",
                                   store.File().string());
            binding.button = kDefaults[a].button;
        }
    }
    return loaded;
}

InputBindings& InputBindings::Active() {
    // One set per game: a new engine reads its own store afresh.
    static std::optional<InputBindings> active;
    // The set is loaded at the first call, which needs a running engine with its settings store.
    if (!active) {
        platform::Engine& engine = platform::Engine::Get();
        active = Load(engine.settings());
        // The hook is added anew with every load, because it belongs to the engine whose store was
        // read. The reference returned below ends with the game, so callers should ask again
        // rather than keep it.
        engine.AddGameEndedHook([] { active.reset(); });
    }
    return *active;
}

bool InputBindings::Held(InputAction action) const {
    const InputBinding& b = Of(action);
    // The optional is tested before it is read, so an action without a button depends on its key
    // alone.
    return platform::Input::GetKey(b.key) ||
           (b.button && platform::Input::GetGamepadButton(*b.button));
}

bool InputBindings::Pressed(InputAction action) const {
    const InputBinding& b = Of(action);
    // The same either-or rule as Held, put to the Down queries; key and button going down together
    // still give a single true.
    return platform::Input::GetKeyDown(b.key) ||
           (b.button && platform::Input::GetGamepadButtonDown(*b.button));
}

std::optional<std::string> InputBindings::BindKey(InputAction action, Key key,
                                                  platform::SettingsStore& store) {
    // Both refusals come before any change, so a refused key leaves the set and the store as they
    // were. With the defaults, binding Kick to the up arrow is refused because AimUp has it.
    if (ReservedKey(key)) {
        return Said("{0} is kept for the game's own use", {InLanguage(key)});
    }
    if (std::optional<InputAction> user = KeyUser(key, action)) {
        return Said("{0} is already used for {1}", {InLanguage(key), Label(*user)});
    }
    bindings_[static_cast<int>(action)].key = key;
    // The name is stored rather than the enum's number, and Load turns it back with
    // platform::KeyNamed.
    store.SetString(KeyKey(action), platform::KeyName(key));
    return std::nullopt;
}

std::optional<std::string> InputBindings::BindButton(InputAction action, GamepadButton button,
                                                     platform::SettingsStore& store) {
    // The defaults decide whether an action takes a button at all, whatever the current binding
    // is.
    if (!kDefaults[static_cast<int>(action)].button) {
        return Said("{0} is played with the stick and the d-pad", {Label(action)});
    }
    if (ReservedButton(button)) {
        return Said("{0} is kept for the menus", {InLanguage(button)});
    }
    // The action itself is left out of the search, so binding it again to the button it already
    // has is accepted.
    if (std::optional<InputAction> user = ButtonUser(button, action)) {
        return Said("{0} is already used for {1}", {InLanguage(button), Label(*user)});
    }
    bindings_[static_cast<int>(action)].button = button;
    store.SetString(ButtonKey(action), platform::GamepadButtonName(button));
    return std::nullopt;
}

void InputBindings::ResetToDefaults(platform::SettingsStore& store) {
    // The deletions are grouped so that the store takes the whole reset with one commit.
    platform::SettingsStore::Transaction transaction(store);
    for (InputAction action : kActions) {
        bindings_[static_cast<int>(action)] = kDefaults[static_cast<int>(action)];
        // The names are deleted rather than overwritten with the defaults: Load keeps the default
        // for an absent name, so a later change to kDefaults also reaches a user who has reset.
        store.DeleteKey(KeyKey(action));
        store.DeleteKey(ButtonKey(action));
    }
    transaction.Commit();
}

// Returns the first other action in kActions order that has the key. Without the exception an
// action would clash with itself.
std::optional<InputAction> InputBindings::KeyUser(Key key, InputAction except) const {
    for (InputAction action : kActions) {
        if (action != except && Of(action).key == key) {
            return action;
        }
    }
    return std::nullopt;
}

std::optional<InputAction> InputBindings::ButtonUser(GamepadButton button,
                                                     InputAction except) const {
    for (InputAction action : kActions) {
        // An empty optional does not equal any button, so actions without one are not reported
        // here.
        if (action != except && Of(action).button == button) {
            return action;
        }
    }
    return std::nullopt;
}

// Keep the keys of kDefaults off this list: Load tests just the moved keys against it, so a
// reserved default would go unnoticed there, while BindKey would refuse to give it back.
bool ReservedKey(Key key) {
    return key == Key::Tab || key == Key::Return || key == Key::F1 || key == Key::F3 ||
           key == Key::F11;
}

// South, West and Start are absent because they are the defaults of Kick, Walk and Pause;
// BindButton would otherwise refuse them even to those actions.
bool ReservedButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::East:
        case GamepadButton::DpadUp:
        case GamepadButton::DpadDown:
        case GamepadButton::DpadLeft:
        case GamepadButton::DpadRight:
            return true;
        default:
            return false;
    }
}

}  // namespace kickrally
