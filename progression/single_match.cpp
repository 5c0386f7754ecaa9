/*
 * Launch loads the court's scene, publishes the opponent through LevelManager and sets the match
 * up, then leaves behind a helper object whose Start begins play and removes it.
 * LevelManager::currentMatch is not touched.
 */
#include "progression/single_match.hpp"

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/scene_names.hpp"

namespace kickrally {

void SingleMatch::Launch(CharacterConfig& opponent, Scenes look) {
    platform::Engine& engine = platform::Engine::Get();
    engine.scenes().LoadScene(MatchSceneName(look));
    LevelManager::currentEnemy = &opponent;
    LevelManager::onGetEnemyConfig.Raise(&opponent);
    GlobalManager::setMatch.Raise();
    // Created last, so it starts after every other component of the scene.
    engine.CreateObject("SingleMatch").AddComponent<SingleMatch>();
}

void SingleMatch::Start() {
    // Without a canvas there is no start screen to leave, so the game start is raised directly.
    if (CanvasManager::instance) {
        CanvasManager::instance->StartGame();
    } else {
        GlobalManager::onGameStart.Raise();
    }
    engine().Destroy(gameObject());
}

}  // namespace kickrally
