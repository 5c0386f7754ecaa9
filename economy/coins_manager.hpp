#pragma once
// The user's coin balance: earned by beating opponents, picking up coins on the court and the
// bonus stage, spent on upgrades and shop items. Keeps the balance and the total ever earned in
// the settings store and announces every change to the coin counters.

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace kickrally {

class CoinsManager : public platform::Component {
  public:
    static inline CoinsManager* instance = nullptr;

    // After every change, with the new balance.
    static inline Event<void(int)> onCoinsChanged;
    // The balance to show at once, without counting (start-up, each level load).
    static inline Event<void(int)> onCoinsSet;
    // Raised by the match screen's counter when its counting animation has ended.
    static inline Event<void()> onCoinsAnimationFinished;

    static int currentCoins() { return coins_; }
    static int TotalCoinsEarned() { return totalCoinsEarned_; }

    // Adds coinsToAdd (negative to spend); a gain also counts towards the total earned. The
    // balance and the total are stored together, so a crash never keeps one without the other.
    // False, with the balance as it was, when the store could not keep the change; inside a
    // caller's transaction the balance goes back too if that transaction is not kept.
    static bool ChangeCoins(int coinsToAdd);
    static bool CanBuy(int cost);
    // Spends cost if the balance covers it; otherwise changes nothing and returns false.
    static bool Buy(int cost);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLevelLoaded();

    static inline int coins_ = 0;
    static inline int totalCoinsEarned_ = 0;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        instance = nullptr;
        onCoinsChanged.Clear();
        onCoinsSet.Clear();
        onCoinsAnimationFinished.Clear();
    }};
};

}  // namespace kickrally
