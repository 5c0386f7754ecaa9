/*
 * Compares the window's state with the one last seen each frame and stores 1 or 0 on a difference;
 * the first frame only records it.
 */
#include "frontend/fullscreen_choice.hpp"

#include "frontend/settings_panel.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"

namespace kickrally {

void FullscreenChoice::Update() {
    const bool now = engine().fullscreen();
    if (!seen_) {
        seen_ = now;
        return;
    }
    if (*seen_ != now) {
        seen_ = now;
        engine().settings().SetInt(SettingsPanel::kFullscreenKey, now ? 1 : 0);
    }
}

}  // namespace kickrally
