/*
 * Puts one upgrade's level, effect and price on a card, and switches its buy button and masks as
 * the coin balance moves. Setup hands the card a config that it points at and does not copy. It
 * has to run again after the level changes, because a new balance refreshes the button, the masks
 * and the missing-coins text but not the level, price or effect. Both routes end in
 * ShowAffordable. A press goes out as an event with the card and its config; nothing is bought
 * here.
 */
#include "economy/upgrade_view.hpp"

#include <cmath>
#include <string>

#include "economy/coins_manager.hpp"
#include "platform/translation.hpp"

namespace kickrally {

void UpgradeView::OnEnable() {
    Bind();
}

// Reached from both OnEnable and Setup, so whichever runs first finds the button; Setup needs it
// in place before ShowAffordable sets `interactable`.
void UpgradeView::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    upgradeButton = GetComponent<platform::Button>();
    if (upgradeButton) {
        clickListener_ = upgradeButton->AddListener([this] { ButtonClicked(); });
    }
    // Qualified because the member Bind() hides the namespace's function of the same name inside
    // this class.
    CoinsManager::onCoinsChanged += kickrally::Bind(this, &UpgradeView::SetIfCanBeBought);
}

void UpgradeView::Setup(UpgradeConfig* config) {
    Bind();
    upgrade = config;
    if (currentLevelText) {
        currentLevelText->text =
            platform::Translation::Format("LV. {0}", {std::to_string(upgrade->currentLevel)});
    }
    if (currentPriceText) {
        currentPriceText->text =
            upgrade->AtMaxLevel() ? "Max" : std::to_string(upgrade->currentPrice);
    }
    if (effectText) {
        effectText->text = Effect(*upgrade);
    }
    ShowAffordable(CoinsManager::CanBuy(upgrade->currentPrice), CoinsManager::currentCoins());
}

std::string UpgradeView::Effect(const UpgradeConfig& config) {
    static const char* const kWhat[] = {"Walking speed", "Kick strength", "Special meter gain"};
    const bool maxed = config.AtMaxLevel();
    // At the last level there is no next step to show, so the total is given: 25 levels of 0.03
    // make 0.75, shown as 75.
    const float share =
        maxed ? config.percentageIncrementPerLevel * static_cast<float>(config.currentLevel)
              : config.percentageIncrementPerLevel;
    // Whole percents, or tenths where a designer asked for them.
    const float tenths = std::round(share * 1000);
    // A share of 0.025 is 25 tenths and reads "2.5"; 0.05 is 50 tenths and reads "5", without a
    // decimal.
    std::string percent = std::to_string(static_cast<long long>(tenths) / 10);
    if (static_cast<long long>(tenths) % 10 != 0) {
        percent += "." + std::to_string(static_cast<long long>(tenths) % 10);
    }
    const std::string what =
        platform::Translation::Translate(kWhat[static_cast<int>(config.upgradeType)]);
    return platform::Translation::Format(
        maxed ? "Top level: {0} +{1}\u00a0%" : "Next level: {0} +{1}\u00a0%", {what, percent});
}

std::string UpgradeView::CoinsMissing(int missing) {
    return missing == 1
               ? platform::Translation::Format("1 coin missing", {})
               : platform::Translation::Format("{0} coins missing", {std::to_string(missing)});
}

// The balance can change before Setup has given this card an upgrade; there is no price to compare
// with then.
void UpgradeView::SetIfCanBeBought(int currentCoins) {
    if (upgrade) {
        ShowAffordable(currentCoins >= upgrade->currentPrice, currentCoins);
    }
}

// A card at its last level is not for sale, whatever the balance; it shows no mask, since
// nothing is missing.
void UpgradeView::ShowAffordable(bool affordable, int currentCoins) {
    const bool maxed = upgrade && upgrade->AtMaxLevel();
    if (upgradeButton) {
        upgradeButton->interactable = affordable && !maxed;
    }
    if (unavailableMask) {
        unavailableMask->SetActive(!affordable && !maxed);
    }
    if (missingText) {
        const bool short_ = upgrade && !affordable && !maxed;
        missingText->gameObject().SetActive(short_);
        if (short_) {
            const int missing = upgrade->currentPrice - currentCoins;
            missingText->text = CoinsMissing(missing);
        }
    }
    if (maxLevelMask) {
        maxLevelMask->SetActive(maxed);
    }
}

void UpgradeView::ButtonClicked() {
    onUpgradeButtonClicked.Raise(this, upgrade);
}

void UpgradeView::OnDestroy() {
    if (!bound_) {
        return;
    }
    if (upgradeButton) {
        upgradeButton->RemoveAllListeners();
    }
    CoinsManager::onCoinsChanged -= kickrally::Bind(this, &UpgradeView::SetIfCanBeBought);
}

}  // namespace kickrally
