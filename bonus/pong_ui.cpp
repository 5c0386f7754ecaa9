/*
 * Keeps the kick counter in step with the controller's event, switches the interface on at the
 * game start, and takes the call to action away a few seconds after the tap to play, remembering
 * in the settings that it has been shown.
 */
#include "bonus/pong_ui.hpp"

#include <string>
#include <vector>

#include "bonus/pong_controller.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

namespace {
// Read in Awake and written in DeactivateCallToAction; a changed key forgets who has already seen
// the hint.
constexpr const char* kCallToActionKey = "PongCallToAction";
constexpr float kCallToActionLingers = 3;
}  // namespace

void PongUI::Awake() {
    PongController::onChancesChange += Bind(this, &PongUI::OnChancesChanged);
    GlobalManager::onGameStart += Bind(this, &PongUI::ActivateAll);
    VersusScreen::onTapToPlay += Bind(this, &PongUI::DeactivateCallToAction);
    if (callToAction && engine().settings().GetInt(kCallToActionKey, 0) == 1) {
        callToAction->SetActive(false);
    }
}

void PongUI::OnDestroy() {
    PongController::onChancesChange -= Bind(this, &PongUI::OnChancesChanged);
    GlobalManager::onGameStart -= Bind(this, &PongUI::ActivateAll);
    VersusScreen::onTapToPlay -= Bind(this, &PongUI::DeactivateCallToAction);
}

void PongUI::OnChancesChanged(int newChances) {
    if (chancesText) {
        chancesText->text = "x" + std::to_string(newChances);
    }
}

void PongUI::ActivateAll() {
    // The loop runs over its own copy, so it holds even if waking a child changes the list.
    const std::vector<platform::SceneObject*> children = gameObject().children();
    for (platform::SceneObject* child : children) {
        child->SetActive(true);
    }
}

void PongUI::DeactivateCallToAction() {
    // Saved at once and not after the delay, so leaving the stage within those seconds still
    // counts as having seen it.
    engine().settings().SetInt(kCallToActionKey, 1);
    TimedRoutines::DoAfterTime(
        kCallToActionLingers,
        [this] {
            if (callToAction) {
                callToAction->SetActive(false);
            }
        },
        *this);
}

}  // namespace kickrally
