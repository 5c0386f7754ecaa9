#pragma once
// One match outside the ladder, for the scripted user's runs, benchmarks and tests: loads the
// match scene, announces the opponent, sets the match up and, once every component of the scene
// has started, leaves the start screen as the user would.

#include "characters/character_config.hpp"
#include "platform/component.hpp"
#include "progression/tournament_config.hpp"

namespace kickrally {

class SingleMatch : public platform::Component {
  public:
    static void Launch(CharacterConfig& opponent, Scenes look = Scenes::Normal);

    void Start() override;
};

}  // namespace kickrally
