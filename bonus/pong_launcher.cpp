#include "bonus/pong_launcher.hpp"

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "progression/scene_names.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

void PongLauncher::Launch() {
    platform::Engine::Get().scenes().LoadScene(kBonusScene);
}

void PongLauncher::Start() {
    GlobalManager::onGameStart.Raise();
    VersusScreen::onTapToPlay.Raise();
    engine().Destroy(gameObject());
}

}  // namespace kickrally
