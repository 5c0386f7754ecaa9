#pragma once
// Plays match after match in the window: the first opponent of the roster first, the next one
// after a win, the same one again after a loss. It lives across the match scenes it loads.

#include <vector>

#include "characters/character_config.hpp"
#include "platform/component.hpp"

namespace kickrally {

class QuickPlay : public platform::Component {
  public:
    std::vector<CharacterConfig*> opponents;
    // A scripted player takes the user's place in every match (demonstrations, screenshots).
    bool autoplay = false;
    // Bonus stage after bonus stage instead of matches (to try the stage); each one moves on
    // when its coins are collected.
    bool bonusStage = false;
    // Seconds of game time between the end of a match and the next one.
    float pauseAfterMatch = 4;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnWin();
    void OnLose();
    void OnStartNextMatch();
    void LaunchCurrent();

    std::size_t current_ = 0;
};

}  // namespace kickrally
