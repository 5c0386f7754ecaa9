#pragma once
// The match overlay: the start screen when the scene opens, the win screen with the prize and
// the next-match button, the loss screen with the retry button, and the curtain that closes
// between two points while the next serve is prepared behind it. One animator plays all of it
// and reports the ends of its animations back through CanvasAnimationController.

#include <functional>

#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace platform {
class Animator;
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class ClaimTrophyController;
struct Trophy;

class CanvasManager : public platform::Component {
  public:
    // Set in the scene.
    platform::SceneObject* startScreen = nullptr;
    platform::Animator* matchEndAnimator = nullptr;
    platform::Button* nextMatchButton = nullptr;
    platform::Button* retryButton = nullptr;
    platform::Button* startScreenButton = nullptr;
    platform::SceneObject* prizeHolder = nullptr;
    platform::Text* prize = nullptr;
    platform::Text* finalScore = nullptr;                    // on the loss screen: "1 : 3"
    ClaimTrophyController* claimTrophyController = nullptr;  // the champion's claim panel

    static inline CanvasManager* instance = nullptr;
    static inline std::function<void()> transitionListener;
    // The user already chose to go on (next match, retry, a free match): the next scene's
    // overlay leaves its start screen at once instead of asking for Play again.
    static inline bool goStraightOn = false;

    // Closes the curtain 1.25 s of game time from now; `callback` runs once it has closed.
    static void Transition(std::function<void()> callback);
    void OnTransitionEnd();

    void StartGame();
    void StartGameFlagTransitionStart();
    void StartGameFlagTransitionEnd();
    void WinAnimation();
    void LoseAnimation();
    void WinChampionAnimation();
    void OnWinAnimationEnd();
    void OnNextMatchButtonClick();
    void NextMatch();
    void OnRetryButtonClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnPlayerWin();
    Trophy* TrophyJustWon();
    void SetTrigger(const char* trigger);

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        instance = nullptr;
        transitionListener = nullptr;
        goStraightOn = false;
    }};
};

}  // namespace kickrally
