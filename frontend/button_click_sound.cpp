/*
 * Ties a sound to the button on its own object by a listener added on waking and removed on
 * destruction.
 */
#include "frontend/button_click_sound.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void ButtonClickSound::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        listener_ = button->AddListener([this] { PlayClick(); });
    }
}

void ButtonClickSound::OnDestroy() {
    // An id of 0 means that Awake registered nothing.
    if (auto* button = GetComponent<platform::Button>(); button && listener_) {
        button->RemoveListener(listener_);
    }
}

void ButtonClickSound::PlayClick() {
    engine().audio().PlayOneShot(clip, volume, pitch);
}

}  // namespace kickrally
