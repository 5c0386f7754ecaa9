#pragma once
// The coin counter of the menu screens (shop, upgrades): it counts to each new balance while
// its screen is open, and shows the balance as it is whenever the screen opens.

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class Text;
}

namespace kickrally {

class CoinsTracker : public platform::Component {
  public:
    platform::Text* coinsText = nullptr;
    float coinsTextAnimationDuration = 0.75f;
    int currentCoins = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnCoinsSet(int newCoins);
    void OnCoinsChanged(int newCoins);
    platform::Routine CountTo(int newCoins);
};

}  // namespace kickrally
