/*
 * Holds the balance and the total earned in static fields, loaded from the settings store when the
 * one lasting manager is created. Each change is made in memory, stored in a transaction and then
 * announced, so spending and earning share one path.
 */
#include "economy/coins_manager.hpp"

#include <limits>

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"

namespace kickrally {
namespace {

// A balance or total at the end of int's range stays there rather than wrapping round.
int SaturatingAdd(int value, int amount) {
    // The sum is made in a wider type, so it can't overflow before the range checks: 2147483647
    // plus 1 gives 2147483647.
    long long sum = static_cast<long long>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

}  // namespace

void CoinsManager::ChangeCoins(int coinsToAdd) {
    platform::SettingsStore& store = platform::Engine::Get().settings();
    platform::SettingsStore::Transaction transaction(store);
    coins_ = SaturatingAdd(coins_, coinsToAdd);
    // Spending leaves the total alone: 100 coins less 30 store a balance of 70 and the same total
    // earned.
    if (coinsToAdd > 0) {
        totalCoinsEarned_ = SaturatingAdd(totalCoinsEarned_, coinsToAdd);
        store.SetInt("totalCoinsEarned", totalCoinsEarned_);
    }
    store.SetInt("coins", coins_);
    transaction.Commit();
    // Raised last, so a listener that reads currentCoins gets the new balance.
    onCoinsChanged.Raise(coins_);
}

bool CoinsManager::CanBuy(int cost) {
    return coins_ >= cost;
}

bool CoinsManager::Buy(int cost) {
    if (!CanBuy(cost)) {
        return false;
    }
    ChangeCoins(-cost);
    return true;
}

void CoinsManager::Awake() {
    // A second manager goes before it subscribes or loads anything; its OnDestroy then finds
    // another instance and leaves that one's subscription in place.
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    platform::SettingsStore& store = engine().settings();
    coins_ = store.GetInt("coins", 0);
    totalCoinsEarned_ = store.GetInt("totalCoinsEarned", 0);
    GlobalManager::onLevelLoaded += Bind(this, &CoinsManager::OnLevelLoaded);
}

void CoinsManager::Start() {
    onCoinsSet.Raise(coins_);
}

void CoinsManager::OnLevelLoaded() {
    // The manager outlives level loads, so the balance is announced again for the counters of the
    // new level.
    onCoinsSet.Raise(coins_);
}

void CoinsManager::OnDestroy() {
    if (instance != this) {
        return;
    }
    instance = nullptr;
    GlobalManager::onLevelLoaded -= Bind(this, &CoinsManager::OnLevelLoaded);
}

}  // namespace kickrally
