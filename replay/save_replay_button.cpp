/*
 * Hides the button when no match is being recorded; otherwise a press saves the match, changes the
 * label and disables the button against a second press.
 */
#include "replay/save_replay_button.hpp"

#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"
#include "replay/replay_keeper.hpp"

namespace kickrally {

void SaveReplayButton::Start() {
    if (!ReplayKeeper::current) {
        gameObject().SetActive(false);
        return;
    }
    if (platform::Button* button = gameObject().GetComponent<platform::Button>()) {
        button->AddListener([this] { Save(); });
    }
}

void SaveReplayButton::Save() {
    if (!ReplayKeeper::SaveThisMatch()) {
        // A failed save changes nothing, so the button can be pressed again.
        return;
    }
    if (platform::Text* label = gameObject().GetComponentInChildren<platform::Text>()) {
        label->text = "Replay saved";
    }
    if (platform::Button* button = gameObject().GetComponent<platform::Button>()) {
        button->interactable = false;
    }
}

}  // namespace kickrally
