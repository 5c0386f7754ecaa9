#pragma once
// One card of the upgrade screen: the upgrade's level, what the next level gives in the
// player's terms ("Kick strength +3 %"), the price of the next one ("Max" at the last level),
// and the buy button, which is only pressable while the user can afford that price and a level
// is left to buy; short of coins, the card says how many are missing.

#include <string>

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
    platform::Text* effectText = nullptr;              // optional: what the next level gives
    platform::Text* missingText = nullptr;             // optional: "40 coins missing"
    platform::SceneObject* maxLevelMask = nullptr;     // optional, shown at the last level

    // Found on the card's own object when it is bound.
    platform::Button* upgradeButton = nullptr;
    UpgradeConfig* upgrade = nullptr;

    void Setup(UpgradeConfig* config);
    // "Walking speed +3 %" for the next level, or the whole bonus at the last level; the
    // space before the sign does not break, so a line that wraps keeps "+3 %" whole.
    static std::string Effect(const UpgradeConfig& config);
    // "40 coins missing" ("1 coin missing"), in the player's language.
    static std::string CoinsMissing(int missing);
    void SetIfCanBeBought(int currentCoins);
    void ButtonClicked();

    void OnEnable() override;
    void OnDestroy() override;

  private:
    // Once per card, so that showing the screen again never makes one press two purchases.
    void Bind();
    void ShowAffordable(bool affordable, int currentCoins);

    bool bound_ = false;
    int clickListener_ = 0;
};

}  // namespace kickrally
