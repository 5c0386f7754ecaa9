#include "frontend/pause_menu.hpp"

#include "match/input_bindings.hpp"
#include "match/input_manager.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void PauseMenu::Awake() {
    InputManager::onSetEnable += Bind(this, &PauseMenu::OnInputSetEnable);
    if (pauseButton) {
        pauseButton->AddListener([this] { Pause(); });
    }
    if (resumeButton) {
        resumeButton->AddListener([this] { Resume(); });
    }
    if (quitButton) {
        quitButton->AddListener([this] { QuitToStartScreen(); });
    }
    Show(false);
}

void PauseMenu::OnDestroy() {
    InputManager::onSetEnable -= Bind(this, &PauseMenu::OnInputSetEnable);
    // The match may go while paused (quitting, a scene load): the next one must not be frozen.
    if (paused_) {
        engine().clock().SetPaused(false);
    }
}

void PauseMenu::Update() {
    using platform::Input;
    if (pageOnTop && pageOnTop->activeInHierarchy()) {
        return;
    }
    // An Escape that went back (a page's or a screen's back button) pauses nothing.
    bool pauseKey = (InputBindings::Active().Pressed(InputAction::Pause) ||
                     Input::GetKeyDown(platform::Key::Escape)) &&
                    !platform::FocusNavigator::wentBack();
    if (!paused_ && (pauseKey || Input::focusLost() || Input::gamepadLost())) {
        Pause();
    } else if (paused_ &&
               (pauseKey || Input::GetGamepadButtonDown(platform::GamepadButton::East))) {
        Resume();
    }
}

void PauseMenu::Pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    inputWasEnabled_ = inputEnabled_;
    engine().clock().SetPaused(true);
    InputManager::setEnable.Raise(false);
    Show(true);
    platform::Log::Info("[PauseMenu] Paused");
}

void PauseMenu::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    engine().clock().SetPaused(false);
    Show(false);
    if (inputWasEnabled_) {
        InputManager::setEnable.Raise(true);
    }
    platform::Log::Info("[PauseMenu] Resumed");
}

void PauseMenu::QuitToStartScreen() {
    paused_ = false;
    engine().clock().SetPaused(false);
    Show(false);
    platform::Log::Info("[PauseMenu] Quit to the start screen");
    onQuitToStartScreen.Raise();
}

void PauseMenu::OnInputSetEnable(bool enabled) {
    inputEnabled_ = enabled;
}

void PauseMenu::Show(bool paused) {
    if (pageOnTop) {
        pageOnTop->SetActive(false);  // the panel opens on its first page
    }
    if (panel) {
        panel->SetActive(paused);
    }
    if (pauseButton) {
        pauseButton->gameObject().SetActive(!paused);
    }
}

}  // namespace kickrally
