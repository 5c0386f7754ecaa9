#pragma once
// What the analytics learn about the match in progress: its final score, among others.

namespace kickrally {

class AnalyticVariables {
  public:
    static inline unsigned playerScore = 0;
    static inline unsigned enemyScore = 0;
    static inline int playerKickCount = 0;
    static inline int enemyKickCount = 0;

    static void SetScore(unsigned player, unsigned enemy) {
        playerScore = player;
        enemyScore = enemy;
    }
};

}  // namespace kickrally
