#include "frontend/pause_menu.hpp"

#include "frontend/back_key.hpp"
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
    BackKey::Close(this);
    // The match may go while paused (quitting, a scene load): the next one must not be frozen.
    if (paused_) {
        engine().clock().SetPaused(false);
    }
}

void PauseMenu::Update() {
    using platform::Input;
    // While a control is being rebound the keys are the controls page's.
    if (engine().focusNavigator().keysTaken()) {
        return;
    }
    // Escape (or a controller's east button) goes back on the screen in front (the paused
    // panel resumes); with no screen in front Escape pauses the match. The pause key (Start on
    // a controller) pauses and resumes.
    bool escape = Input::GetKeyDown(platform::Key::Escape);
    if (escape || Input::GetGamepadButtonDown(platform::GamepadButton::East)) {
        if (!BackKey::Back() && escape) {
            Pause();
        }
    } else if (InputBindings::Active().Pressed(InputAction::Pause)) {
        if (paused_) {
            Resume();
        } else if (!BackKey::AnyOpen()) {
            Pause();
        }
    } else if (!paused_ && (Input::focusLost() || Input::gamepadLost())) {
        Pause();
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
    BackKey::Open(this, [this] { Resume(); });
    platform::Log::Info("[PauseMenu] Paused");
}

void PauseMenu::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    BackKey::Close(this);
    engine().clock().SetPaused(false);
    Show(false);
    if (inputWasEnabled_) {
        InputManager::setEnable.Raise(true);
    }
    platform::Log::Info("[PauseMenu] Resumed");
}

void PauseMenu::QuitToStartScreen() {
    paused_ = false;
    BackKey::Close(this);
    engine().clock().SetPaused(false);
    Show(false);
    platform::Log::Info("[PauseMenu] Quit to the start screen");
    onQuitToStartScreen.Raise();
}

void PauseMenu::OnInputSetEnable(bool enabled) {
    inputEnabled_ = enabled;
}

void PauseMenu::Show(bool paused) {
    if (panel) {
        panel->SetActive(paused);
    }
    if (pauseButton) {
        pauseButton->gameObject().SetActive(!paused);
    }
}

}  // namespace kickrally
