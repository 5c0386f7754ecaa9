/*
 * Connects the panel's controls to the audio system, the window and the analytics recording. The
 * toggles read the live state, reverse it and call Refresh, which redraws the controls from that
 * state instead of keeping a copy here. Controls that are not set are skipped.
 */
#include "frontend/settings_panel.hpp"

#include <string>

#include "analytics/analytics_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/slider.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {

bool StoredSwitch(const platform::SettingsStore& store, const char* key, bool fallback) {
    int value = store.GetInt(key, fallback ? 1 : 0);
    // Only 0 and 1 count as stored choices. A stored 7 with a fallback of false logs a warning and
    // reads as off.
    if (value == 0 || value == 1) {
        return value == 1;
    }
    platform::Log::Warning(std::string(key) + " must be 0 or 1 (got " + std::to_string(value) +
                               "); reading it as " + (fallback ? "1" : "0"),
                           store.File().string());
    return fallback;
}

void Show(platform::SceneObject* check, bool on) {
    if (check) {
        check->SetActive(on);
    }
}

}  // namespace

bool SettingsPanel::Fullscreen(const platform::SettingsStore& store) {
    return StoredSwitch(store, kFullscreenKey, false);
}

void SettingsPanel::Awake() {
    if (volume) {
        volume->minValue = 0;
        volume->maxValue = 1;
        // The slider's range of 0 to 1 is set first, and its value then goes to the master volume
        // unchanged.
        volume->AddListener([this](float value) { engine().audio().SetMasterVolume(value); });
    }
    if (mute) {
        mute->AddListener([this] { ToggleMute(); });
    }
    if (fullscreen) {
        fullscreen->AddListener([this] { ToggleFullscreen(); });
    }
    if (analytics) {
        analytics->AddListener([this] { ToggleAnalytics(); });
    }
}

void SettingsPanel::OnEnable() {
    // The state may have changed while the panel was hidden, so it is read again on each opening.
    Refresh();
}

void SettingsPanel::ToggleMute() {
    platform::AudioSystem& audio = engine().audio();
    audio.SetMuted(!audio.muted());
    Refresh();
}

void SettingsPanel::ToggleFullscreen() {
    bool on = !engine().fullscreen();
    engine().SetFullscreen(on);
    // Written under the key that Fullscreen() reads, and as 1 or 0, the two values StoredSwitch
    // accepts.
    engine().settings().SetInt(kFullscreenKey, on ? 1 : 0);
    Refresh();
}

void SettingsPanel::ToggleAnalytics() {
    AnalyticsManager::SetRecording(!AnalyticsManager::IsRecording());
    Refresh();
}

void SettingsPanel::Refresh() {
    platform::AudioSystem& audio = engine().audio();
    if (volume) {
        // Setting the value without notifying keeps this redraw from calling the volume listener
        // as if the user had moved the slider.
        volume->SetValueWithoutNotify(audio.masterVolume());
    }
    if (muteIcon) {
        muteIcon->icon = audio.muted() ? platform::Icon::SoundOff : platform::Icon::Sound;
    }
    Show(fullscreenCheck, engine().fullscreen());
    Show(analyticsCheck, AnalyticsManager::IsRecording());
}

}  // namespace kickrally
