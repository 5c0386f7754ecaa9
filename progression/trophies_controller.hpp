#pragma once
// The user's trophy collection: how many times each tournament's trophy has been won, kept in
// the settings store, counted at each win and answered to whoever asks for the trophies.

#include <vector>

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "platform/component.hpp"
#include "progression/trophy.hpp"

namespace kickrally {

class TrophiesController : public platform::Component {
  public:
    static inline TrophiesController* instance = nullptr;

    // A trophy has been won (raised by the champion ceremony).
    static inline Events<Trophy*> onTrophyWon;
    static inline Event<std::vector<Trophy>*()> getTrophies;
    // The first trophy of that id, or null.
    static inline Event<Trophy*(int)> getTrophy;
    // The trophy of the tournament being played, or null.
    static inline Event<Trophy*()> getCurrentTrophy;

    // Set in the scene.
    std::vector<Trophy> trophies;

    std::vector<Trophy>* GetTrophies();
    Trophy* GetTrophy(int id);
    Trophy* GetCurrentTrophy();
    void OnWonTrophy(Trophy* trophy);
    void LoadData();
    void SaveData();

    void Awake() override;
    void OnDestroy() override;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        onTrophyWon.Clear();
        getTrophies.Clear();
        getTrophy.Clear();
        getCurrentTrophy.Clear();
    }};
};

}  // namespace kickrally
