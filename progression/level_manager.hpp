#pragma once
// The tournament ladder: follows the configured tournaments and matches, loads each match's
// scene and announces its opponent.

#include "characters/character_config.hpp"
#include "foundation/events.hpp"
#include "platform/component.hpp"

namespace kickrally {

// The court environments a tournament's matches are played in.
enum class Scenes : int {
    Normal = 0,
    Stadium = 1,
    StadiumGrass = 2,
    StadiumTennis = 3,
    StadiumTennisSand = 4
};

class LevelManager : public platform::Component {
  public:
    // The opponent of the match that has just been loaded.
    static inline Event<void(CharacterConfig*)> onGetEnemyConfig;
    // The opponent of the match being played.
    static inline CharacterConfig* currentEnemy = nullptr;
    // Tournaments completed.
    static inline int tournamentsWon = 0;
};

}  // namespace kickrally
