#pragma once
// One card of the upgrade screen: the upgrade's level and the price of the next one ("Max" at
// the last level), and the buy button, which is only pressable while the user can afford that
// price and a level is left to buy.

#include "economy/upgrade_config.hpp"
#include "foundation/events.hpp"
#include "platform/component.hpp"
#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

class UpgradeView : public platform::Component {
  public:
    // The card's button was pressed; the screen decides whether it is a purchase.
    Event<void(UpgradeView*, UpgradeConfig*)> onUpgradeButtonClicked;

    // Set in the scene.
    platform::Text* currentLevelText = nullptr;  // "LV. n"
    platform::Text* currentPriceText = nullptr;
    platform::SceneObject* unavailableMask = nullptr;  // optional
    platform::SceneObject* maxLevelMask = nullptr;     // optional, shown at the last level

    // Found on the card's own object when it is bound.
    platform::Button* upgradeButton = nullptr;
    UpgradeConfig* upgrade = nullptr;

    void Setup(UpgradeConfig* config);
    void SetIfCanBeBought(int currentCoins);
    void ButtonClicked();

    void OnEnable() override;
    void OnDestroy() override;

  private:
    // Once per card, so that showing the screen again never makes one press two purchases.
    void Bind();
    void ShowAffordable(bool affordable);

    bool bound_ = false;
    int clickListener_ = 0;
};

}  // namespace kickrally
