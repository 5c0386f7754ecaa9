#pragma once
// The settings of the pause panel: the sound's volume and mute, full screen and the recording
// of analytics. Each change is applied and kept in the settings store at once; the panel shows
// the current choices each time it opens.

#include "platform/component.hpp"

namespace platform {
class Button;
class Image;
class SceneObject;
class SettingsStore;
class Slider;
}  // namespace platform

namespace kickrally {

class SettingsPanel : public platform::Component {
  public:
    static constexpr const char* kFullscreenKey = "window/fullscreen";

    platform::Slider* volume = nullptr;
    platform::Button* mute = nullptr;
    platform::Image* muteIcon = nullptr;  // the sound symbol, struck through while muted
    platform::Button* fullscreen = nullptr;
    platform::SceneObject* fullscreenCheck = nullptr;  // shown while on
    platform::Button* analytics = nullptr;
    platform::SceneObject* analyticsCheck = nullptr;

    // The stored choice, off by default; a value the game cannot have written is reported and
    // read as off.
    static bool Fullscreen(const platform::SettingsStore& store);

    void Awake() override;
    void OnEnable() override;

  private:
    void ToggleMute();
    void ToggleFullscreen();
    void ToggleAnalytics();
    void Refresh();
};

}  // namespace kickrally
