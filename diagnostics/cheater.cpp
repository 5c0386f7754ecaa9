/*
 * Polls the keyboard every frame and turns Left Control combinations into game events or a coin
 * change. Control may be held down, but each letter counts only in the frame it goes down, so one
 * press acts once.
 */
#include "diagnostics/cheater.hpp"

#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"

namespace kickrally {

using platform::Input;
using platform::Key;

// Each shortcut is tried in turn, so several pressed in one frame all take effect.
void Cheater::Update() {
    if (!Input::GetKey(Key::LeftControl)) {
        return;
    }
    if (Input::GetKeyDown(Key::Q)) {
        platform::Log::Info("Cheat: Next match");
        // Slow motion may be running when the key is pressed, so normal speed returns before the
        // listeners react.
        platform::Time::SetTimeScale(1);
        GlobalManager::startNextMatch.Raise();
    }
    if (Input::GetKeyDown(Key::W)) {
        platform::Log::Info("Cheat: Score");
        platform::Time::SetTimeScale(1);
        GlobalManager::onPlayerScore.Raise(true);
    }
    if (Input::GetKeyDown(Key::E)) {
        platform::Log::Info("Cheat: Fill special");
        SpecialController::fillSpecialBar.Raise();
    }
    if (Input::GetKeyDown(Key::R)) {
        platform::Log::Info("Cheat: Get Coins");
        CoinsManager::ChangeCoins(1000);
    }
}

}  // namespace kickrally
