/*
 * Mirrors the balance in a label, counting to a change while the object is active and catching up
 * without a count when it is enabled.
 */
#include "economy/coins_tracker.hpp"

#include <string>

#include "economy/coins_counting.hpp"
#include "economy/coins_manager.hpp"
#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void CoinsTracker::Awake() {
    CoinsManager::onCoinsChanged += Bind(this, &CoinsTracker::OnCoinsChanged);
    CoinsManager::onCoinsSet += Bind(this, &CoinsTracker::OnCoinsSet);
}

void CoinsTracker::OnEnable() {
    // Changes made while the object was inactive were skipped by OnCoinsChanged, so the label and
    // the start of the next count are brought up to date here.
    OnCoinsSet(CoinsManager::currentCoins());
}

void CoinsTracker::OnDestroy() {
    CoinsManager::onCoinsChanged -= Bind(this, &CoinsTracker::OnCoinsChanged);
    CoinsManager::onCoinsSet -= Bind(this, &CoinsTracker::OnCoinsSet);
}

void CoinsTracker::OnCoinsSet(int newCoins) {
    currentCoins = newCoins;
    coinsText->text = std::to_string(newCoins);
}

void CoinsTracker::OnCoinsChanged(int newCoins) {
    if (gameObject().activeInHierarchy()) {
        StartRoutine(CountTo(newCoins));
    }
}

platform::Routine CoinsTracker::CountTo(int newCoins) {
    co_await CountCoins(*coinsText, currentCoins, newCoins, coinsTextAnimationDuration);
    // Updated after the count, which needs the old balance as its start; the exact text then
    // covers a count that ended a frame early.
    currentCoins = newCoins;
    coinsText->text = std::to_string(newCoins);
}

}  // namespace kickrally
