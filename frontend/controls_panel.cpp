/*
 * Lets the user rebind the match controls. Pressing a cell records the awaited action; Update then
 * polls the input each frame until a press arrives, hands it to the active bindings and shows the
 * outcome. Focus navigation is paused during the wait, and each way out of it goes through
 * StopWaiting, which resumes it.
 */
#include "frontend/controls_panel.hpp"

#include "frontend/back_key.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {

// If several keys go down in the same frame, the one with the lowest value is taken.
std::optional<platform::Key> KeyPressed() {
    for (int k = 0; k < platform::kKeyCount; ++k) {
        if (platform::Input::GetKeyDown(static_cast<platform::Key>(k))) {
            return static_cast<platform::Key>(k);
        }
    }
    return std::nullopt;
}

std::optional<platform::GamepadButton> ButtonPressed() {
    for (int b = 0; b < platform::kGamepadButtonCount; ++b) {
        if (platform::Input::GetGamepadButtonDown(static_cast<platform::GamepadButton>(b))) {
            return static_cast<platform::GamepadButton>(b);
        }
    }
    return std::nullopt;
}

}  // namespace

void ControlsPanel::Awake() {
    for (const Row& row : rows) {
        // The listeners capture their own copy of the action, so they don't depend on `rows`
        // staying unchanged.
        InputAction action = row.action;
        if (row.keyCell) {
            row.keyCell->AddListener([this, action] { Wait(action, true); });
        }
        if (row.buttonCell) {
            row.buttonCell->AddListener([this, action] { Wait(action, false); });
        }
    }
    if (reset) {
        reset->AddListener([this] {
            StopWaiting();
            InputBindings::Active().ResetToDefaults(engine().settings());
            Say("Every control is back to its default.");
            Refresh();
        });
    }
}

void ControlsPanel::OnEnable() {
    Say("Choose a control to change it.");
    Refresh();
    // In front of the settings it opened from: Escape closes it.
    BackKey::Open(this, [this] { gameObject().SetActive(false); });
}

void ControlsPanel::OnDisable() {
    // Leaving in the middle of a wait would otherwise keep focus navigation paused after the page
    // is gone.
    StopWaiting();
    BackKey::Close(this);
}

void ControlsPanel::Wait(InputAction action, bool forKey) {
    waiting_ = action;
    waitingForKey_ = forKey;
    // The press that chose the cell (Enter, or the south button) is not the new binding.
    waitingSince_ = platform::Time::frameCount();
    // Paused so that the awaited press is not also taken as navigation.
    engine().focusNavigator().SetPaused(true);
    Say(forKey ? "Press the new key (Escape keeps the old one)."
               : "Press the new controller button (Escape keeps the old one).");
}

void ControlsPanel::StopWaiting() {
    // With no wait in progress the navigator is left untouched, so this can be called at any time.
    if (waiting_) {
        waiting_.reset();
        engine().focusNavigator().SetPaused(false);
    }
}

void ControlsPanel::Update() {
    // A cell pressed in frame 100 accepts its new binding from frame 101 on.
    if (!waiting_ || platform::Time::frameCount() == waitingSince_) {
        return;
    }
    InputAction action = *waiting_;
    InputBindings& bindings = InputBindings::Active();
    // Tested before the scan below, which would otherwise offer Escape as the new key; it also
    // cancels a wait for a controller button.
    if (platform::Input::GetKeyDown(platform::Key::Escape)) {
        StopWaiting();
        Say("Nothing changed.");
        return;
    }
    std::optional<std::string> refused;
    if (waitingForKey_) {
        std::optional<platform::Key> key = KeyPressed();
        if (!key) {
            return;
        }
        refused = bindings.BindKey(action, *key, engine().settings());
    } else {
        std::optional<platform::GamepadButton> button = ButtonPressed();
        if (!button) {
            return;
        }
        refused = bindings.BindButton(action, *button, engine().settings());
    }
    StopWaiting();
    // `refused` holds the reason when the binding is turned down. The wait is over either way, so
    // another try starts from the cell.
    Say(refused ? *refused + "." : "Done.");
    Refresh();
}

void ControlsPanel::Refresh() {
    const InputBindings& bindings = InputBindings::Active();
    for (const Row& row : rows) {
        const InputBinding& binding = bindings.Of(row.action);
        if (row.keyLabel) {
            row.keyLabel->text = KeyLabel(binding.key);
        }
        if (row.buttonLabel) {
            row.buttonLabel->text = binding.button ? ButtonLabel(*binding.button) : "Stick";
        }
    }
}

void ControlsPanel::Say(const std::string& text) {
    if (message) {
        message->text = text;
    }
}

}  // namespace kickrally
