#pragma once
// The coin counter of the match and bonus screens: it counts up or down to each new balance,
// and coins won on the court fly into its icon.

#include <functional>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/routine.hpp"

namespace platform {
class Animator;
class Canvas;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class CoinsHUD : public platform::Component {
  public:
    platform::Text* coinsText = nullptr;
    // Where flying coins land: the counter's icon.
    platform::SceneObject* coinsTarget = nullptr;
    // One flying coin.
    const platform::SceneObject* screenAnimationCoin = nullptr;
    // Flying coins are drawn on it.
    platform::Canvas* canvas = nullptr;
    float coinsTextAnimationDuration = 0.75f;
    // Found on the HUD's own object at creation; none is fine.
    platform::Animator* coinHudAnimator = nullptr;

    static inline CoinsHUD* instance = nullptr;
    // What the label shows when no count is running.
    static inline int currentCoins = 0;

    // Coins fly from `sourcePosition` (the canvas's world space) into the counter; `callback`
    // runs once the last one has landed. The balance is the caller's to change.
    static void DoCoinAnimationToHUD(platform::Vec3 sourcePosition, int quantity, float spread,
                                     float scale, std::function<void()> callback, float duration);

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnCoinsSet(int newCoins);
    void OnCoinsChanged(int newCoins);
    platform::Routine DoCoinsChangeAnimation(int newCoins);
};

}  // namespace kickrally
