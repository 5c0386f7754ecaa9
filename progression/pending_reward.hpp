#pragma once
// A reward the player has won but not yet been handed: the prize of the match just won and,
// after a champion's match, its trophy. It is stored in the same transaction that moves the
// ladder on, so that quitting on the win screen or during the trophy ceremony loses nothing;
// the screen that hands it over pays it and drops it in one transaction, and a reward still
// stored at the next start is paid then, before anything else. Each is paid exactly once.

#include <optional>

#include "foundation/game_memory.hpp"

namespace kickrally {

class PendingReward {
  public:
    static constexpr const char* kCoinsKey = "pendingReward/coins";
    static constexpr const char* kTrophyKey = "pendingReward/trophy";

    // Keeps the reward of a win, within the caller's transaction. A trophy still unpaid from an
    // earlier win (a win raised by a developer aid before the ceremony) is counted first.
    static void Record(int coins, std::optional<int> trophyId);

    static int Coins();
    static std::optional<int> TrophyId();

    // Pays the stored prize into the balance and drops it; false when none is stored or the
    // store could not keep the payment (the balance then stays as it was).
    static bool PayCoins();
    // What a screen that hands a prize over calls: the stored prize when a ladder keeps it,
    // else (a screen without a ladder, as in the tests of the screens) `prize` directly.
    static void PayPrize(int prize);
    // Counts the stored trophy in the collection and drops it; false as for PayCoins.
    static bool PayTrophy();
    // At start-up: whatever a quit left unpaid, with a line in the log for each.
    static void PayLeftovers();
    // The coins PayLeftovers paid, for the first screen to show arriving; 0 once taken.
    static int TakeCoinsPaidAtStart();

  private:
    static inline int coinsPaidAtStart_ = 0;
    static inline const GameMemory::Forgets forgets_{[] { coinsPaidAtStart_ = 0; }};
};

}  // namespace kickrally
