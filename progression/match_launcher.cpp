/*
 * A static call loads the scene and raises the events that prepare it, then a one-shot component
 * raises the game start from its own Start and destroys itself.
 */
#include "progression/match_launcher.hpp"

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "progression/level_manager.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally {

void MatchLauncher::Launch(CharacterConfig& opponent, Scenes look) {
    platform::Engine& engine = platform::Engine::Get();
    engine.scenes().LoadScene(MatchSceneName(look));
    // Set before the two events are raised, so their handlers can already read it.
    LevelManager::currentEnemy = &opponent;
    LevelManager::onGetEnemyConfig.Raise(&opponent);
    GlobalManager::setMatch.Raise();
    // Created last, so it starts after every other component of the scene.
    engine.CreateObject("MatchLauncher").AddComponent<MatchLauncher>();
}

void MatchLauncher::Start() {
    GlobalManager::onGameStart.Raise();
    engine().Destroy(gameObject());
}

}  // namespace kickrally
