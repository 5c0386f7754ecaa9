/*
 * Counts the frames in a row in which a scene load is running and shows the indicator from the
 * second one: counts of 1 and 2 give hidden, then shown.
 */
#include "frontend/loading_screen.hpp"

#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"

namespace kickrally {

void LoadingScreen::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    if (indicator) {
        indicator->SetActive(false);
    }
}

void LoadingScreen::LateUpdate() {
    framesLoading_ = engine().scenes().loading() ? framesLoading_ + 1 : 0;
    bool shown = framesLoading_ > 1;
    if (indicator && indicator->activeSelf() != shown) {
        indicator->SetActive(shown);
    }
}

}  // namespace kickrally
