#include "economy/upgrade_screen.hpp"

#include <string>

#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace kickrally {

void UpgradeScreen::Awake() {
    GlobalManager::onGameStart += Bind(this, &UpgradeScreen::SetupUpgrades);
}

void UpgradeScreen::OnEnable() {
    if (!activated_) {
        activated_ = true;
        SetupUpgrades();
    }
}

void UpgradeScreen::SetupUpgrades() {
    if (upgradesSet) {
        onUpgradeBought.Raise(currentUpgrade);
        return;
    }
    if (upgrades.size() != upgradeViews.size()) {
        platform::Log::Error(
            "UpgradeScreen: there should be one Upgrade View for each Upgrade Config set.");
    }
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        UpgradeConfig& config = upgrades[i];
        LoadLevel(config);
        // An upgrade without a card still gives its bonus; it just cannot be bought.
        if (i < upgradeViews.size() && upgradeViews[i]) {
            upgradeViews[i]->Setup(&config);
            upgradeViews[i]->onUpgradeButtonClicked +=
                Bind(this, &UpgradeScreen::UpgradeViewClicked);
            listenedViews_.push_back(upgradeViews[i]->handleAs<UpgradeView>());
        }
    }
    onUpgradeBought.Raise(currentUpgrade);
    upgradesSet = true;
    platform::Log::Info("[UpgradeScreen] Setting up upgrades.");
}

// A stored level below 1 or above the last one cannot come from a purchase; it is read as the
// nearest level on sale and left in the store as it is, so that nothing of the user's data is
// overwritten on a guess.
void UpgradeScreen::LoadLevel(UpgradeConfig& config) {
    const std::string key = UpgradeLevelKey(config.upgradeType);
    int level = engine().settings().GetInt(key, 1);
    if (level < 1) {
        platform::Log::Warning("UpgradeScreen: the stored \"" + key + "\" is " +
                               std::to_string(level) + ", below the first level; using 1");
        level = 1;
    } else if (level > config.maxLevel) {
        platform::Log::Warning("UpgradeScreen: the stored \"" + key + "\" is " +
                               std::to_string(level) + ", above the maximum level; using " +
                               std::to_string(config.maxLevel));
        level = config.maxLevel;
    }
    config.SetLevel(level);
    config.ApplyTo(currentUpgrade);
}

void UpgradeScreen::UpgradeViewClicked(UpgradeView* view, UpgradeConfig* config) {
    if (!config || config->AtMaxLevel() || !CoinsManager::CanBuy(config->currentPrice)) {
        return;
    }
    int level = config->currentLevel + 1;
    if (!Purchase(*config, level)) {
        return;
    }
    config->SetLevel(level);
    config->ApplyTo(currentUpgrade);
    if (view) {
        view->Setup(config);
    }
    onUpgradeBought.Raise(currentUpgrade);
}

// The coins and the level are written in one transaction: a game killed, or a write failing,
// in the middle of a purchase keeps both changes or neither.
bool UpgradeScreen::Purchase(UpgradeConfig& config, int level) {
    platform::SettingsStore& store = engine().settings();
    platform::SettingsStore::Transaction purchase(store);
    if (!CoinsManager::Buy(config.currentPrice)) {
        return false;
    }
    store.SetInt(UpgradeLevelKey(config.upgradeType), level);
    return purchase.Commit();
}

void UpgradeScreen::OnDestroy() {
    for (const platform::WeakRef<UpgradeView>& view : listenedViews_) {
        if (view) {
            view->onUpgradeButtonClicked -= Bind(this, &UpgradeScreen::UpgradeViewClicked);
        }
    }
    GlobalManager::onGameStart -= Bind(this, &UpgradeScreen::SetupUpgrades);
}

}  // namespace kickrally
