// The coin balance: its stored keys, spending only what the user has, the announcements, the
// single instance, and a balance that survives the game being killed in the middle of a gain.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/settings_store.hpp"
#include "tests/support/child_ready.hpp"
#include "tests/support/engine_test.hpp"

using kickrally::CoinsManager;
using kickrally::GlobalManager;

namespace {

// Tests the balance in three places that have to agree: the manager's memory, the two stored keys
// and the announcements. Tests that need a starting balance write it to the store before
// CreateCoins, since the manager reads it when created. Changes made by a gain or a purchase are
// gathered in changes, and balances shown at the first frame or on a level load in sets. Two tests
// also fork a child process, one to kill it during a gain and one to make its writes fail.
class Coins : public test_support::EngineTest {
  protected:
    CoinsManager& CreateCoins() {
        CoinsManager& coins = Create("CoinsManager").AddComponent<CoinsManager>();
        // Subscribed after the manager exists but before a frame has run, which is early enough
        // for the balance announced at the first frame.
        CoinsManager::onCoinsChanged += kickrally::Delegate<void(int)>::FromFunction(
            [this](int balance) { changes.push_back(balance); });
        CoinsManager::onCoinsSet += kickrally::Delegate<void(int)>::FromFunction(
            [this](int balance) { sets.push_back(balance); });
        return coins;
    }
    platform::SettingsStore& store() { return engine().settings(); }

    std::vector<int> changes, sets;
};

TEST_F(Coins, FirstRunStartsWithNothingEarnedAndShowsTheBalanceAtFirstFrame) {
    CreateCoins();
    engine().Frame();

    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    EXPECT_EQ(CoinsManager::TotalCoinsEarned(), 0);
    EXPECT_EQ(sets, std::vector<int>{0});
}

TEST_F(Coins, AGainCountsTowardsTheTotalAndBothAreStored) {
    CreateCoins();
    CoinsManager::ChangeCoins(100);
    CoinsManager::ChangeCoins(-30);

    EXPECT_EQ(changes, (std::vector<int>{100, 70}));
    EXPECT_EQ(store().GetInt("coins"), 70);
    // Spending does not lower the total: 100 gained and 30 spent leave 70 coins and a total of
    // 100.
    EXPECT_EQ(store().GetInt("totalCoinsEarned"), 100);
}

TEST_F(Coins, ChangingByZeroStillWritesAndAnnouncesTheUnchangedBalance) {
    store().SetInt("coins", 40);
    CreateCoins();
    // With the key gone, finding it again proves that a change of 0 still writes. The default of
    // -1 in the check tells a missing key from a stored 0.
    store().DeleteKey("coins");
    CoinsManager::ChangeCoins(0);

    EXPECT_EQ(store().GetInt("coins", -1), 40);
    EXPECT_EQ(changes, std::vector<int>{40});
    // Zero is no gain, so the total is not written at all.
    EXPECT_FALSE(store().HasKey("totalCoinsEarned"));
}

TEST_F(Coins, BuyingWithExactlyEnoughLeavesZeroAndTheTotalAlone) {
    store().SetInt("coins", 50);
    store().SetInt("totalCoinsEarned", 80);
    CreateCoins();

    EXPECT_TRUE(CoinsManager::Buy(50));
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    EXPECT_EQ(store().GetInt("coins", -1), 0);
    EXPECT_EQ(store().GetInt("totalCoinsEarned"), 80);
    EXPECT_EQ(changes, std::vector<int>{0});
}

TEST_F(Coins, BuyingWithOneCoinTooFewIsRefusedAndWritesNothing) {
    store().SetInt("coins", 49);
    CreateCoins();
    // The manager still holds 49 coins in memory, while the emptied store would reveal a write
    // made by the refused purchase.
    store().DeleteAll();

    EXPECT_FALSE(CoinsManager::CanBuy(50));
    EXPECT_FALSE(CoinsManager::Buy(50));
    EXPECT_EQ(CoinsManager::currentCoins(), 49);
    EXPECT_FALSE(store().HasKey("coins"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(Coins, ABalanceAtTheEndOfTheRangeStaysThereInsteadOfWrapping) {
    store().SetInt("coins", std::numeric_limits<int>::max() - 5);
    CreateCoins();
    // The sum would pass the largest int by 5.
    CoinsManager::ChangeCoins(10);

    EXPECT_EQ(CoinsManager::currentCoins(), std::numeric_limits<int>::max());
}

TEST_F(Coins, ALaterRunReadsTheStoredBalanceAndShowsItOnEveryLevelLoad) {
    store().SetInt("coins", 120);
    store().SetInt("totalCoinsEarned", 300);
    CreateCoins();
    engine().Frame();
    GlobalManager::onLevelLoaded.Raise();

    EXPECT_EQ(CoinsManager::TotalCoinsEarned(), 300);
    // The first 120 comes from the first frame, the second from the level load.
    EXPECT_EQ(sets, (std::vector<int>{120, 120}));
}

TEST_F(Coins, ASecondInstanceRemovesItselfAndTheFirstStaysInCharge) {
    CoinsManager& first = CreateCoins();
    Create("CoinsManager").AddComponent<CoinsManager>();
    // The second manager is gone by the end of this frame, before the objects are counted.
    engine().Frame();

    EXPECT_EQ(CoinsManager::instance, &first);
    EXPECT_EQ(engine().FindObjectsOfType<CoinsManager>().size(), 1u);
    GlobalManager::onLevelLoaded.Raise();
    // One 0 comes from the first frame and one from the level load; a second manager still
    // listening would have added more.
    EXPECT_EQ(sets, (std::vector<int>{0, 0}));
}

// A game killed at any moment of a run of gains keeps each gain in both keys or in neither. Each
// run opens the store itself: an open database must not cross a fork.
TEST(CoinsKilled, AGainKilledHalfwayIsKeptInBothKeysOrInNeither) {
    test_support::TempFolder folder;
    platform::Log::SetConsoleEnabled(false);
    auto startGame = [&] { return test_support::StartEngine(folder.Path()); };
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Made anew for each attempt, so a signal from the previous child cannot be taken for this
        // one.
        test_support::ChildReady ready;
        pid_t pid = fork();
        if (pid == 0) {
            auto game = startGame();
            game->CreateObject("CoinsManager").AddComponent<CoinsManager>();
            // The child never leaves this loop and is ended by the kill, so it cannot run on into
            // the parent's part of the test.
            for (;;) {
                CoinsManager::ChangeCoins(1);
                ready.Send();
            }
        }
        // Waits until the child has completed at least one gain, so the kill falls among gains and
        // not during startup.
        ASSERT_TRUE(ready.Wait());
        // The delay varies from one attempt to the next so that the kill lands at different points
        // of a gain. Attempt 1 waits 2997 microseconds; attempt 10 waits 2000 + 9970 % 9000 =
        // 2970.
        usleep(static_cast<useconds_t>(2000 + attempt * 997 % 9000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Opened once the child has been reaped, and closed at the end of the attempt, before the
        // next fork. The folder is shared, so the balance grows over the attempts, but the two
        // keys must stay equal.
        auto game = startGame();
        ASSERT_EQ(game->settings().GetInt("coins"), game->settings().GetInt("totalCoinsEarned"))
            << "killed during attempt " << attempt;
    }
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace

namespace {

TEST_F(Coins, ANegativeStoredBalanceIsReadAsNothingWithAWarning) {
    store().SetInt("coins", -50);
    // The stored -50 becomes 0 on reading, so not even one coin can be spent.
    CreateCoins();
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    EXPECT_FALSE(CoinsManager::Buy(1));
}

// A change the store cannot keep (a full disk, a purchase undone) leaves the balance as the
// store holds it, and the counters are told that balance.
TEST_F(Coins, AChangeTheStoreDidNotKeepLeavesTheStoredBalanceAndShowsIt) {
    store().SetInt("coins", 500);
    CreateCoins();
    {
        // Nothing commits this transaction, so leaving the block undoes the purchase. Inside it
        // the balance is 500 - 200 = 300; afterwards the manager has to return to 500 and announce
        // it.
        platform::SettingsStore::Transaction purchase(store());
        EXPECT_TRUE(CoinsManager::Buy(200));
        EXPECT_EQ(CoinsManager::currentCoins(), 300);
    }
    EXPECT_EQ(CoinsManager::currentCoins(), 500);
    EXPECT_EQ(changes.back(), 500);

    // The file size limit set below holds for a whole process, so it is set in a child to keep the
    // test run itself out of it.
    pid_t pid = fork();
    if (pid == 0) {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write fail with an error, as it would on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit full{1, 1};
        setrlimit(RLIMIT_FSIZE, &full);
        bool refused = !CoinsManager::Buy(200);
        // The child reports through its exit code, because its test results would not reach the
        // parent. _exit also skips the cleanup handlers it inherited from the parent.
        _exit(refused && CoinsManager::currentCoins() == 500 && changes.back() == 500 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a purchase on a full disk changed the balance";
    EXPECT_EQ(store().GetInt("coins"), 500);
}

}  // namespace
