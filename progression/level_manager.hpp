#pragma once
// The tournament ladder: decides which match is played next, keeps the user's place in the
// ladder across runs, loads each match's scene and announces its opponent.

#include <deque>
#include <map>
#include <string>

#include "characters/character_config.hpp"
#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "progression/scene_names.hpp"
#include "progression/tournaments_config.hpp"

namespace kickrally {

class LevelManager : public platform::Component {
  public:
    static constexpr const char* bonusSceneName = kBonusScene;

    // Set in the scene.
    std::map<Scenes, std::string> scenesName;
    TournamentsConfig* tournamentsConfig = nullptr;

    std::deque<TournamentConfig*> currentTournamentsQueue;
    std::deque<MatchConfig*> currentMatchesQueue;
    // Tournaments completed, and matches won in the current one: the user's place.
    int lastTournamentId = 0;
    int lastMatchId = 0;

    static inline LevelManager* instance = nullptr;
    static inline TournamentConfig* currentTournament = nullptr;
    // The match to be played (after a win: the next one).
    static inline MatchConfig* currentMatch = nullptr;
    // currentMatch before its last change (after a win: the match just won).
    static inline MatchConfig* previousMatch = nullptr;
    // The opponent of the scene now loaded.
    static inline CharacterConfig* currentEnemy = nullptr;
    static inline int tournamentsWon = 0;
    // Free play: a match of the ladder already behind the user, played again on its own court
    // for no prize and without moving the ladder on; null while the ladder is played.
    static inline const MatchConfig* freeMatch = nullptr;
    static inline Scenes freeMatchCourt = Scenes::Normal;

    // Every time currentMatch changes: at start-up and after every win.
    static inline Event<void(MatchConfig*)> onSetNextMatch;
    // Every time a tournament's match queue is built.
    static inline Event<void(TournamentConfig*)> onBeginNewTournament;
    // After every scene load, with the opponent of currentMatch.
    static inline Event<void(CharacterConfig*)> onGetEnemyConfig;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeMatch(bool loading);
    MatchConfig* NextMatch(bool loading);
    TournamentConfig* NextTournament(bool loading);
    void GetNextLevelInfo();
    void StartNextLevel();
    void Retry();
    void PlayFreeMatch(const MatchConfig& match, Scenes court);
    void LoadData();
    void SaveData();
    void OnLoadScene();

  private:
    platform::Routine LoadScene(MatchType matchType);
    void KeepPlaceInLadder();
    static void DrawTrophy(TournamentConfig& tournament);
    static void Count(int& counter);

    int sceneLoadedListener_ = 0;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        instance = nullptr;
        freeMatch = nullptr;
        freeMatchCourt = Scenes::Normal;
        currentTournament = nullptr;
        currentMatch = nullptr;
        previousMatch = nullptr;
        currentEnemy = nullptr;
        tournamentsWon = 0;
        onSetNextMatch.Clear();
        onBeginNewTournament.Clear();
        onGetEnemyConfig.Clear();
    }};
};

}  // namespace kickrally
