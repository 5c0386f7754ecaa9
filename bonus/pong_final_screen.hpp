#pragma once
// The screen at the end of the bonus stage: the barrels hit of each kind, the misses and the
// coins won, and the button that pays the coins (once) and moves on to the next match.

#include "bonus/pong_controller.hpp"
#include "platform/component.hpp"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

enum class FinalScreenType : int { Win = 0, Lose = 1 };

class PongFinalScreen : public platform::Component {
  public:
    // Set in the scene.
    platform::Text* goldenBarrels = nullptr;
    platform::Text* redBarrels = nullptr;
    platform::Text* misses = nullptr;
    platform::Text* coinsEarned = nullptr;
    platform::SceneObject* coinsImage = nullptr;
    platform::Button* nextLevelButton = nullptr;
    FinalScreenType screenType = FinalScreenType::Win;

    int coins = 0;

    void OnGameEnd(PongController::Tally barrelsHitted, int ballsMissed, int coinsWon, bool isWin);
    void OnNextLevelButtonClicked();

    void Awake() override;
    void OnDestroy() override;

  private:
    bool paid_ = false;
};

}  // namespace kickrally
