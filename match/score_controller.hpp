#pragma once
// The match's score board: counts and shows both sides' points, celebrates the side that scored,
// and decides what follows a point: the scorer's serve after the curtain, or the end of the
// match once a side reaches the maximum score.

#include <cstdint>
#include <string>

#include "characters/character_config.hpp"
#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

namespace kickrally {

class ScoreController : public platform::Component {
  public:
    platform::Text* playerScoreText = nullptr;
    platform::Text* enemyScoreText = nullptr;
    platform::Image* playerFlag = nullptr;
    platform::Image* enemyFlag = nullptr;
    platform::Text* enemyName = nullptr;
    platform::Animator* playerScoreAnimator = nullptr;
    platform::Animator* enemyScoreAnimator = nullptr;
    std::uint32_t maxScore = 3;

    std::uint32_t playerScore = 0;
    std::uint32_t enemyScore = 0;

    // The opponent of the current match, remembered across scene loads.
    static inline CharacterConfig* currentEnemy = nullptr;

    void OnPlayerScore(bool insideCourt);
    void OnEnemyScore(bool insideCourt);
    void ConfigPlayer(CharacterConfig* config);
    void OnGetEnemyConfig(CharacterConfig* config);
    void OnShowVersus();
    void ConfigEnemy(CharacterConfig* config);
    void UpdateScore();
    static void SetPlayerPortrait(const std::string& sprite);

    void Awake() override;
    void OnDestroy() override;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { currentEnemy = nullptr; }};
};

}  // namespace kickrally
