#pragma once
// A barrel of the bonus stage: it takes the kicked ball once, shows the coins it is worth
// floating above it, and disappears when the stage removes it.

#include "platform/component.hpp"

namespace platform {
class Animator;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

enum class PongBarrelTypes : int { red = 0, golden = 1 };

class PongBarrel : public platform::Component {
  public:
    // Set in the scene.
    PongBarrelTypes type = PongBarrelTypes::red;
    int coins = 0;
    platform::Animator* canvasAnimator = nullptr;  // the coin label's, trigger "coinsAnimation"
    platform::SceneObject* coinsCanvas = nullptr;
    platform::Text* coinsText = nullptr;
    platform::Animator* animator = nullptr;  // the barrel's own, trigger "disappear"

    bool collected = false;

    // True the first time the ball enters, false ever after.
    bool OnBallCollide();
    void PlayDisappearAnimation();
    void OnCoinsAnimationEnd();

    void Awake() override;
};

}  // namespace kickrally
