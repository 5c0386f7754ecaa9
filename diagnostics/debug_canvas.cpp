/*
 * Connects the developer's buttons to their actions and fills in the labels. Awake only hides the
 * screen, so Setup has to be called separately, with every button and label pointer already
 * assigned.
 */
#include "diagnostics/debug_canvas.hpp"

#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/system_info.hpp"
#include "platform/widgets.hpp"

namespace kickrally::TarnUtils {

void DebugCanvas::Setup() {
    platform::Button* buttons[] = {togglePanel, resetScene, clearPrefs};
    // Buttons, actions and listeners_ are matched by index, so a new button needs an entry at the
    // same place in both arrays and a larger listeners_.
    void (DebugCanvas::*actions[])() = {&DebugCanvas::TogglePanel, &DebugCanvas::ResetScene,
                                        &DebugCanvas::ClearPrefs};
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        buttons[i]->RemoveListener(listeners_[i]);
        listeners_[i] = buttons[i]->AddListener([this, action = actions[i]] { (this->*action)(); });
    }
    platform->text = platform::SystemInfo::OperatingSystem();
    versionNumber->text = "v" + platform::SystemInfo::Version();
}

void DebugCanvas::Awake() {
    gameObject().SetActive(false);
}

void DebugCanvas::TogglePanel() {
    fpsPanel->SetActive(!fpsPanel->activeSelf());
}

void DebugCanvas::ResetScene() {
    engine().scenes().LoadScene(engine().scenes().activeSceneName());
}

void DebugCanvas::ClearPrefs() {
    engine().settings().DeleteAll();
}

}  // namespace kickrally::TarnUtils
