/*
 * Keeps a won reward under two settings keys until it is paid out. Record writes the keys;
 * PayCoins and PayTrophy each delete their key and hand the value on, through CoinsManager or the
 * TrophiesController events, inside one transaction. PayLeftovers tries both and remembers the
 * coins it paid until they are taken once.
 */
#include "progression/pending_reward.hpp"

#include <string>
#include <utility>

#include "economy/coins_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {
namespace {

platform::SettingsStore& Store() {
    return platform::Engine::Get().settings();
}

}  // namespace

void PendingReward::Record(int coins, std::optional<int> trophyId) {
    platform::SettingsStore& store = Store();
    platform::SettingsStore::Transaction record(store);
    if (coins > 0) {
        // Adds to what is still stored instead of replacing it: 50 unpaid plus a win of 30 leaves
        // 80.
        store.SetInt(kCoinsKey, Coins() + coins);
    }
    if (trophyId) {
        PayTrophy();
        store.SetInt(kTrophyKey, *trophyId);
    }
    record.Commit();
}

// A prize below 0 cannot come from a win; it is dropped rather than taken off the balance.
int PendingReward::Coins() {
    int coins = Store().GetInt(kCoinsKey, 0);
    return coins > 0 ? coins : 0;
}

std::optional<int> PendingReward::TrophyId() {
    const platform::SettingsStore& store = Store();
    if (!store.HasKey(kTrophyKey)) {
        return std::nullopt;
    }
    return store.GetInt(kTrophyKey, 0);
}

bool PendingReward::PayCoins() {
    platform::SettingsStore& store = Store();
    if (!store.HasKey(kCoinsKey)) {
        return false;
    }
    platform::SettingsStore::Transaction payment(store);
    // Read before the key is deleted, since afterwards Coins() would give 0. A stored value of 0
    // or less still loses its key but leaves the balance alone.
    int coins = Coins();
    store.DeleteKey(kCoinsKey);
    if (coins > 0) {
        CoinsManager::ChangeCoins(coins);
    }
    return payment.Commit();
}

void PendingReward::PayPrize(int prize) {
    // With a LevelManager present, a false from PayCoins pays nothing, so a prize already handed
    // over is not paid again from `prize`.
    if (!PayCoins() && !LevelManager::instance) {
        CoinsManager::ChangeCoins(prize);
    }
}

bool PendingReward::PayTrophy() {
    std::optional<int> id = TrophyId();
    if (!id) {
        return false;
    }
    platform::SettingsStore& store = Store();
    platform::SettingsStore::Transaction payment(store);
    store.DeleteKey(kTrophyKey);
    // Without a subscriber there is no collection to ask, so the trophy stays null; the event is
    // raised with null all the same.
    Trophy* trophy = TrophiesController::getTrophy.HasSubscribers()
                         ? TrophiesController::getTrophy(*id)
                         : nullptr;
    TrophiesController::onTrophyWon.Trigger(trophy);
    return payment.Commit();
}

void PendingReward::PayLeftovers() {
    // The amount is copied first because PayCoins erases the stored one.
    if (int coins = Coins(); coins > 0 && PayCoins()) {
        coinsPaidAtStart_ = coins;
        platform::Log::Info(
            "[PendingReward] Paid the prize of the last win, left unpaid when the "
            "game was closed: " +
            std::to_string(coins) + " coins");
    }
    if (std::optional<int> id = TrophyId(); id && PayTrophy()) {
        platform::Log::Info(
            "[PendingReward] Counted the trophy of the last champion's win, left "
            "unclaimed when the game was closed: trophy " +
            std::to_string(*id));
    }
}

int PendingReward::TakeCoinsPaidAtStart() {
    return std::exchange(coinsPaidAtStart_, 0);
}

}  // namespace kickrally
