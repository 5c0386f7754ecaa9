#include "progression/versus_screen.hpp"

#include "match/global_manager.hpp"

namespace kickrally {

void VersusScreen::Awake() {
    GlobalManager::onStartGame += Bind(this, &VersusScreen::OnStartGame);
}

void VersusScreen::OnDestroy() {
    GlobalManager::onStartGame -= Bind(this, &VersusScreen::OnStartGame);
}

void VersusScreen::OnStartGame() {
    GlobalManager::retrying = false;
    CallStartGameEvents();
}

void VersusScreen::CallStartGameEvents() {
    GlobalManager::onGameStart.Raise();
    GlobalManager::firstMatch = false;
}

}  // namespace kickrally
