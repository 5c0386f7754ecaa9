#pragma once
// Starts a match against an opponent the way the tournament flow does: loads the match scene,
// announces the opponent, sets the match up, and once every component of the scene has woken
// and started, raises the game start.

#include "characters/character_config.hpp"
#include "platform/component.hpp"
#include "progression/level_manager.hpp"

namespace kickrally {

class MatchLauncher : public platform::Component {
  public:
    static void Launch(CharacterConfig& opponent, Scenes look = Scenes::Normal);

    void Start() override;
};

}  // namespace kickrally
