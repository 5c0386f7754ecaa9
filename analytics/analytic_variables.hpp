#pragma once
// The match figures the analytics learn about: kicks per side within a point, the last final
// score and the number of matches set up. The characters and the score keeper update them; the
// tracker resets the kick counts at every point and writes "KPIs: " lines to the log. Through the
// analytics facade it records each point (who scored, where, after how many kicks), and each
// match that ends with its score and, for a ladder match, its place as a level completed or
// failed.

#include <string>

#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace kickrally {

struct MatchConfig;

class AnalyticVariables : public platform::Component {
  public:
    static inline int playerKickCount = 0;
    static inline int enemyKickCount = 0;
    // "{player}_{enemy}" of the last match that ended, "none" before.
    static inline std::string lastScore = "none";
    static inline int levelCount = 0;
    static inline AnalyticVariables* instance = nullptr;

    // Scene setting: false writes no log lines.
    bool logKpis = true;

    static void SetScore(unsigned player, unsigned enemy);

    void SplashScreenInitialization();
    void LoadingFirstGameScene();
    void GameManagerInitialization();
    void LevelLoaded(const std::string& levelScene, bool fakeLevel);
    void LevelStarted();
    void LevelFailed();
    void LevelFinished();
    void TappedNext();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnSetNextMatch(MatchConfig* match);
    void OnPlayerScore(bool insideCourt);
    void OnEnemyScore(bool insideCourt);
    void OnPlayerWin();
    void OnPlayerLose();
    void OnGameStart();
    void LogScore(bool insideCourt, Character character);
    void LogLevelEnd(Character winner);
    void Kpi(const std::string& line) const;

    bool subscribed_ = false;
    // The ladder's tournament and match of the match in play; none outside the ladder.
    int playingTournament_ = -1;
    int playingMatch_ = -1;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        playerKickCount = 0;
        enemyKickCount = 0;
        lastScore = "none";
        levelCount = 0;
        instance = nullptr;
    }};
};

}  // namespace kickrally
