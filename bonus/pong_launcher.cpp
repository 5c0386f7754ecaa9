/*
 * Loads the bonus scene, once or after every stage, and sets a loaded stage going through the
 * versus screen or by raising the events directly.
 */
#include "bonus/pong_launcher.hpp"

#include "frontend/pause_menu.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "progression/scene_names.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

void PongLauncher::Launch() {
    platform::Engine::Get().scenes().LoadScene(kBonusScene);
}

void PongLauncher::LaunchOnRepeat() {
    static const Delegate<void()> again = Delegate<void()>::FromFunction([] { Launch(); });
    // Removed before it is added, so that calling this again leaves one subscription and one load
    // per event.
    GlobalManager::startNextMatch -= again;
    GlobalManager::startNextMatch += again;
    PauseMenu::onQuitToStartScreen -= again;
    PauseMenu::onQuitToStartScreen += again;
    Launch();
}

void PongLauncher::Start() {
    if (VersusScreen::instance) {
        VersusScreen::instance->ShowBonusIntro();
    } else {
        GlobalManager::onGameStart.Raise();
        VersusScreen::onTapToPlay.Raise();
    }
    engine().Destroy(gameObject());
}

}  // namespace kickrally
