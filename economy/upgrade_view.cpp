#include "economy/upgrade_view.hpp"

#include <string>

#include "economy/coins_manager.hpp"

namespace kickrally {

void UpgradeView::OnEnable() {
    Bind();
}

void UpgradeView::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    upgradeButton = GetComponent<platform::Button>();
    if (upgradeButton) {
        clickListener_ = upgradeButton->AddListener([this] { ButtonClicked(); });
    }
    CoinsManager::onCoinsChanged += kickrally::Bind(this, &UpgradeView::SetIfCanBeBought);
}

void UpgradeView::Setup(UpgradeConfig* config) {
    Bind();
    upgrade = config;
    if (currentLevelText) {
        currentLevelText->text = "LV. " + std::to_string(upgrade->currentLevel);
    }
    if (currentPriceText) {
        currentPriceText->text =
            upgrade->AtMaxLevel() ? "Max" : std::to_string(upgrade->currentPrice);
    }
    ShowAffordable(CoinsManager::CanBuy(upgrade->currentPrice));
}

void UpgradeView::SetIfCanBeBought(int currentCoins) {
    if (upgrade) {
        ShowAffordable(currentCoins >= upgrade->currentPrice);
    }
}

// A card at its last level is not for sale, whatever the balance; it shows no mask, since
// nothing is missing.
void UpgradeView::ShowAffordable(bool affordable) {
    const bool maxed = upgrade && upgrade->AtMaxLevel();
    if (upgradeButton) {
        upgradeButton->interactable = affordable && !maxed;
    }
    if (unavailableMask) {
        unavailableMask->SetActive(!affordable && !maxed);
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
