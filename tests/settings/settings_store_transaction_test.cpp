// Writes that belong together (the first start's keys, a purchase) are kept all or nothing:
// committed together, undone together when the transaction is left, a write of it fails, the
// store is held by another program, or the game is killed halfway through.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/settings/store_fixture.hpp"
#include "tests/support/child_ready.hpp"

namespace {

using platform::SettingsStore;

class SettingsStoreTransactionTest : public settings_test::StoreFolderTest {
  protected:
    // A purchase: the coins go down and the item is owned, or neither.
    static void Buy(SettingsStore& store, int coins) {
        store.SetInt("coins", coins);
        store.SetString("owned", "golden boots");
    }
};

TEST_F(SettingsStoreTransactionTest, CommittedWritesAreAllKept) {
    {
        SettingsStore store(StorePath());
        // Declared after the store, so destroyed before it. The store then closes at the same
        // brace, and the reopened one has only the file to read from.
        SettingsStore::Transaction transaction(store);
        Buy(store, 70);
        EXPECT_TRUE(transaction.Commit());
    }
    SettingsStore reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("coins"), 70);
    EXPECT_EQ(reopened.GetString("owned"), "golden boots");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsStoreTransactionTest, ATransactionLeftUncommittedKeepsNothing) {
    SettingsStore store(StorePath());
    // Written outside a transaction, so it is kept at once and is the value the undo must bring
    // back.
    store.SetInt("coins", 100);
    {
        SettingsStore::Transaction transaction(store);
        Buy(store, 70);
    }
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_FALSE(store.HasKey("owned"));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsStoreTransactionTest, OneFailedWriteUndoesTheOthers) {
    SettingsStore store(StorePath());
    store.SetInt("coins", 100);
    SettingsStore::Transaction transaction(store);
    Buy(store, 70);
    store.SetFloat("price", std::nanf(""));
    // Valid in itself, but it follows the refused NaN: it must be undone with the rest and add no
    // error line of its own.
    store.SetInt("level", 2);
    EXPECT_FALSE(transaction.Commit());
    // The transaction object is still in scope here, so the undo has to be complete when Commit()
    // returns false, not when the object is destroyed.
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_FALSE(store.HasKey("owned"));
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(log_.Errors().size(), 1u);
    // The failed transaction must no longer cover this write, although its object is still alive:
    // a second store on the same file already has to see 90.
    store.SetInt("coins", 90);
    EXPECT_EQ(SettingsStore(StorePath()).GetInt("coins"), 90) << "the store works on";
}

TEST_F(SettingsStoreTransactionTest, AnInnerTransactionJoinsTheOuterOne) {
    SettingsStore store(StorePath());
    {
        SettingsStore::Transaction outer(store);
        store.SetInt("coins", 70);
        {
            // Leaving the inner one uncommitted dooms the outer: its Commit() returns false, and
            // coins is lost too, though written before the inner one began.
            SettingsStore::Transaction inner(store);
            store.SetString("owned", "golden boots");
        }
        EXPECT_FALSE(outer.Commit()) << "the inner one was left uncommitted";
    }
    EXPECT_FALSE(store.HasKey("coins"));
    {
        SettingsStore::Transaction outer(store);
        store.SetInt("coins", 70);
        SettingsStore::Transaction inner(store);
        store.SetString("owned", "golden boots");
        EXPECT_TRUE(inner.Commit());
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(SettingsStore(StorePath()).GetString("owned"), "golden boots");
}

// Another program holds the store's write lock for longer than the store waits.
// What the game keeps in memory beside its writes goes back exactly when the writes do.
TEST_F(SettingsStoreTransactionTest, UndosRunWhenTheWritesAreNotKeptAndOnlyThen) {
    SettingsStore store(StorePath());
    std::vector<std::string> undone;
    {
        SettingsStore::Transaction kept(store);
        store.OnRollback([&] { undone.push_back("kept"); });
        Buy(store, 10);
        EXPECT_TRUE(kept.Commit());
    }
    {
        SettingsStore::Transaction left(store);
        store.OnRollback([&] { undone.push_back("left"); });
        Buy(store, 20);
    }
    {
        SettingsStore::Transaction outer(store);
        {
            SettingsStore::Transaction inner(store);
            // The inner commit does not discard these two. The outer transaction decides, and it
            // is left uncommitted, so both run, the last registered first.
            store.OnRollback([&] { undone.push_back("first"); });
            store.OnRollback([&] { undone.push_back("second"); });
            EXPECT_TRUE(inner.Commit());
        }
    }
    // No transaction is open, so there are no writes to undo and this must not run.
    store.OnRollback([&] { undone.push_back("outside"); });
    EXPECT_EQ(undone, (std::vector<std::string>{"left", "second", "first"}));
    EXPECT_EQ(store.GetInt("coins"), 10);
}

TEST_F(SettingsStoreTransactionTest, AStoreHeldByAnotherProgramFailsTheWholeTransaction) {
    SettingsStore store(StorePath());
    store.SetInt("coins", 100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would take no lock before
    // its first statement, and the purchase would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SettingsStore::Transaction transaction(store);
        Buy(store, 70);
        EXPECT_FALSE(transaction.Commit());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Two writes and a commit came to nothing, yet a single error line is expected, and it has to
    // mention the transaction.
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("transaction"), std::string::npos) << log_.Errors()[0];
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_FALSE(store.HasKey("owned"));
}

// A child plays purchase after purchase until it is killed at some moment of one; whatever the
// moment, the store holds whole purchases only.
TEST_F(SettingsStoreTransactionTest, AGameKilledMidTransactionKeepsWholeTransactionsOnly) {
    // The rounds share one folder, so each child continues from the count the last one left, and
    // the differing delays spread the kills over different moments.
    for (int delayMs : {3, 11, 29, 53}) {
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms into the purchases");
        test_support::ChildReady ready;
        pid_t pid = fork();
        if (pid == 0) {
            platform::Log::SetConsoleEnabled(false);
            SettingsStore store(StorePath());
            // There is no end condition, because a child that left this loop would run on into the
            // parent's checks. With n = 4 a round writes coins 996, purchases 5 and "item 5".
            for (int n = store.GetInt("purchases");; ++n) {
                SettingsStore::Transaction transaction(store);
                store.SetInt("coins", 1000 - n);
                store.SetInt("purchases", n + 1);
                store.SetString("last", "item " + std::to_string(n + 1));
                transaction.Commit();
                // Sent after the commit, so the parent's delay starts only when a first round has
                // been completed.
                ready.Send();
            }
        }
        ASSERT_TRUE(ready.Wait());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // SIGKILL can't be handled: no destructor runs in the child, and a transaction open at
        // that moment is left unfinished in the files.
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting for the child's end ensures that its locks on the file are gone before the
        // parent opens the store.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        SettingsStore store(StorePath());
        int purchases = store.GetInt("purchases");
        if (purchases > 0) {
            // All three values must stem from one round: purchases 5 requires coins 1000 - (5 - 1)
            // = 996 and "item 5".
            EXPECT_EQ(store.GetInt("coins"), 1000 - (purchases - 1));
            EXPECT_EQ(store.GetString("last"), "item " + std::to_string(purchases));
        }
        EXPECT_FALSE(store.SetAsideFile());
    }
    EXPECT_GT(SettingsStore(StorePath()).GetInt("purchases"), 0) << "some purchase was made";
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
