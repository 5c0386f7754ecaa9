#include "economy/coins_manager.hpp"

#include <limits>
#include <string>

#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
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

// No purchase takes the balance below 0, so a negative stored value is read as 0 (with a
// warning) and left in the store until the next change of the balance replaces it.
int ReadCount(const platform::SettingsStore& store, const char* key) {
    int value = store.GetInt(key, 0);
    if (value < 0) {
        platform::Log::Warning(std::string("[CoinsManager] The stored \"") + key + "\" is " +
                               std::to_string(value) + ", below 0; reading it as 0");
        return 0;
    }
    return value;
}

}  // namespace

// A failed write (a full disk, say) keeps the balance the store still holds, so what the
// counters show is what the player has; the store has already said why once.
bool CoinsManager::ChangeCoins(int coinsToAdd) {
    platform::SettingsStore& store = platform::Engine::Get().settings();
    platform::SettingsStore::Transaction transaction(store);
    const int coinsBefore = coins_;
    const int totalBefore = totalCoinsEarned_;
    store.OnRollback([coinsBefore, totalBefore] {
        coins_ = coinsBefore;
        totalCoinsEarned_ = totalBefore;
        onCoinsChanged.Raise(coins_);
    });
    coins_ = SaturatingAdd(coins_, coinsToAdd);
    if (coinsToAdd > 0) {
        totalCoinsEarned_ = SaturatingAdd(totalCoinsEarned_, coinsToAdd);
        store.SetInt("totalCoinsEarned", totalCoinsEarned_);
    }
    store.SetInt("coins", coins_);
    if (!transaction.Commit()) {
        return false;
    }
    onCoinsChanged.Raise(coins_);
    return true;
}

bool CoinsManager::CanBuy(int cost) {
    return coins_ >= cost;
}

bool CoinsManager::Buy(int cost) {
    return CanBuy(cost) && ChangeCoins(-cost);
}

void CoinsManager::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    platform::SettingsStore& store = engine().settings();
    coins_ = ReadCount(store, "coins");
    totalCoinsEarned_ = ReadCount(store, "totalCoinsEarned");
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
