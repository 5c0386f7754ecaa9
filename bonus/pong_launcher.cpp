#include "bonus/pong_launcher.hpp"

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/bonus_scene.hpp"

namespace kickrally {

void PongLauncher::Launch() {
    platform::Engine& engine = platform::Engine::Get();
    engine.scenes().LoadScene(kBonusScene);
    // Created last, so it starts after every other component of the scene.
    engine.CreateObject("PongLauncher").AddComponent<PongLauncher>();
}

void PongLauncher::Start() {
    GlobalManager::onGameStart.Raise();
    VersusScreen::onTapToPlay.Raise();
    engine().Destroy(gameObject());
}

}  // namespace kickrally
