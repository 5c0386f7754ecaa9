// The store answers reads from its copy of the stored values in memory. Whatever the game
// writes, keeps or undoes, that copy must read exactly as the file does: now, and when the game
// starts again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/settings/store_fixture.hpp"

namespace {

using platform::SettingsStore;

using Listing = std::vector<std::pair<std::string, SettingsStore::Value>>;

// Reduces entries to key and value pairs in the order the store gives them, so that a plain ==
// compares them with FileListing.
Listing ListingOf(const std::vector<SettingsStore::Entry>& entries) {
    Listing listing;
    for (const SettingsStore::Entry& entry : entries) {
        listing.emplace_back(entry.key, entry.value);
    }
    return listing;
}

// What the file holds, read by SQLite itself rather than through the store.
Listing FileListing(const std::filesystem::path& file) {
    Listing listing;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    // Opening read-only keeps the check from creating or changing the file. If opening or
    // preparing fails, the listing stays empty, which differs from any store that holds entries.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &select,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            // The stored type picks the alternative of Value, so an integer 100 and a float 100.0
            // count as different even though the numbers are equal.
            switch (sqlite3_column_type(select, 1)) {
                case SQLITE_INTEGER:
                    listing.emplace_back(key, sqlite3_column_int64(select, 1));
                    break;
                case SQLITE_FLOAT:
                    listing.emplace_back(key, sqlite3_column_double(select, 1));
                    break;
                default:
                    listing.emplace_back(
                        key, reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
            }
        }
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Both calls accept null, which covers a failed open or prepare.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return listing;
}

using SettingsStoreMemoryTest = settings_test::StoreFolderTest;

// One move in a sequence played on a single store. Each step starts from what the earlier ones
// left, so reordering them changes what they test; the name only labels failures.
struct Step {
    const char* name;
    std::function<void(SettingsStore&)> play;
};

// Each step leaves the store somewhere new, by writes kept or undone; after each, the store's
// reads and the file agree.
const std::vector<Step> kSteps = {
    {"plain writes of each type",
     [](SettingsStore& s) {
         s.SetInt("coins", 100);
         s.SetFloat("volume", 0.5f);
         s.SetString("name", "rookie");
     }},
    {"a key written again with another type, then back",
     [](SettingsStore& s) {
         // The key goes from integer to text to float and back to integer, so a copy that kept an
         // old type would differ from the file.
         s.SetString("coins", "many");
         s.SetFloat("coins", 100.0f);
         s.SetInt("coins", 100);
     }},
    {"a kept purchase that also deletes a key",
     [](SettingsStore& s) {
         SettingsStore::Transaction purchase(s);
         s.SetInt("coins", 70);
         s.SetString("owned", "golden boots");
         s.DeleteKey("name");
         EXPECT_TRUE(purchase.Commit());
     }},
    {"a transaction left uncommitted after deleting everything",
     [](SettingsStore& s) {
         // No Commit is called, so leaving the lambda destroys the transaction and undoes the
         // deletion along with the writes on either side of it.
         SettingsStore::Transaction left(s);
         s.SetInt("coins", 1);
         s.DeleteAll();
         s.SetInt("level", 9);
     }},
    {"a transaction whose write fails",
     [](SettingsStore& s) {
         SettingsStore::Transaction failed(s);
         s.SetInt("coins", 2);
         s.DeleteKey("owned");
         // The NaN is the write that fails, and it makes Commit return false for the whole
         // transaction, including the two valid changes before it.
         s.SetFloat("price", std::nanf(""));
         EXPECT_FALSE(failed.Commit());
     }},
    {"an inner transaction left uncommitted undoes the outer one",
     [](SettingsStore& s) {
         SettingsStore::Transaction outer(s);
         s.SetInt("coins", 3);
         {
             // The inner block ends before the outer Commit, so the inner transaction is already
             // undone when the outer one is asked to keep its writes.
             SettingsStore::Transaction inner(s);
             s.SetString("owned", "hat");
         }
         EXPECT_FALSE(outer.Commit());
     }},
    {"an undo that writes once the transaction is over",
     [](SettingsStore& s) {
         SettingsStore::Transaction left(s);
         s.SetInt("coins", 4);
         // The callback runs when `left` is destroyed without a commit. Its write belongs to no
         // transaction, so "undone" is kept while the 4 in "coins" is not.
         s.OnRollback([&s] { s.SetInt("undone", 1); });
     }},
    {"everything deleted and written anew, kept",
     [](SettingsStore& s) {
         SettingsStore::Transaction fresh(s);
         // This also clears what earlier steps left, such as "volume" and "undone", which is why
         // the final listing has just two keys.
         s.DeleteAll();
         s.SetInt("coins", 50);
         s.SetFloat("zero", 0.0f);
         EXPECT_TRUE(fresh.Commit());
     }},
    {"negative zero over zero, and a value written twice",
     [](SettingsStore& s) {
         // 0.0 == -0.0 is true, so a store that skipped writes equal to the current value would
         // lose the sign here.
         s.SetFloat("zero", -0.0f);
         s.SetInt("coins", 50);
     }},
};

TEST_F(SettingsStoreMemoryTest, ReadsAgreeWithTheFileAfterWritesKeptOrUndone) {
    auto store = std::make_unique<SettingsStore>(StorePath());
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.play(*store);
        // The store is still open, and SQLite reads through a connection of its own, so it sees
        // committed data only.
        EXPECT_EQ(ListingOf(store->Entries()), FileListing(StorePath()));
    }
    const Listing expected = {{"coins", 50LL}, {"zero", -0.0}};
    EXPECT_EQ(ListingOf(store->Entries()), expected);
    // The listing comparison cannot tell -0 from 0, hence the sign check. The default of 1.0f is
    // positive, so a missing key fails too.
    EXPECT_TRUE(std::signbit(store->GetFloat("zero", 1.0f))) << "-0 is kept as written";
    // The first store is closed before the second opens, so the values below must come from the
    // file.
    store.reset();
    SettingsStore reopened(StorePath());
    EXPECT_EQ(ListingOf(reopened.Entries()), expected) << "after the game starts again";
    EXPECT_EQ(reopened.GetInt("coins"), 50);
    EXPECT_TRUE(std::signbit(reopened.GetFloat("zero", 1.0f)));
}

TEST_F(SettingsStoreMemoryTest, ATransactionReadsItsOwnWritesUntilItIsUndone) {
    SettingsStore store(StorePath());
    store.SetInt("coins", 100);
    store.SetString("name", "rookie");
    {
        SettingsStore::Transaction left(store);
        store.SetInt("coins", 70);
        EXPECT_EQ(store.GetInt("coins"), 70);
        // Inside the transaction "coins" goes from 100 to 70 and then disappears with "name". Only
        // "owned" is left to list, until the closing brace undoes everything.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("name"));
        store.SetString("owned", "hat");
        EXPECT_EQ(ListingOf(store.Entries()), (Listing{{"owned", std::string("hat")}}));
    }
    EXPECT_EQ(store.GetInt("coins"), 100);
    EXPECT_EQ(store.GetString("name"), "rookie");
    EXPECT_FALSE(store.HasKey("owned"));
}

// The file size limit makes the commit fail the way a full disk does: the transaction's writes
// reach SQLite, which then cannot put them in the file.
TEST_F(SettingsStoreMemoryTest, ACommitTheDiskRefusesLeavesReadsAtTheStoredValues) {
    {
        SettingsStore store(StorePath());
        store.SetInt("coins", 500);
        store.SetString("name", "rookie");
    }
    int status = settings_test::RunInChild([this] {
        SettingsStore store(StorePath());
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        // The limit drops after the store has opened, so opening works and the failure falls on
        // the purchase.
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
        bool committed = true;
        {
            SettingsStore::Transaction purchase(store);
            store.SetInt("coins", 999999);
            store.DeleteKey("name");
            store.SetString("owned", std::string(200000, 'n'));
            committed = purchase.Commit();
        }
        setrlimit(RLIMIT_FSIZE, &limit);
        // The reads come after the block has destroyed the transaction, so they show the state
        // once the undo is finished.
        bool asStored = store.GetInt("coins") == 500 && store.GetString("name") == "rookie" &&
                        !store.HasKey("owned");
        bool asTheFile = ListingOf(store.Entries()) == FileListing(StorePath());
        // Each fault has its own bit: an exit code of 6 means that reads show refused writes (2)
        // and disagree with the file (4).
        _exit((committed ? 1 : 0) | (asStored ? 0 : 2) | (asTheFile ? 0 : 4));
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the commit said it was kept, 2: reads show the refused writes, 4: reads and file "
           "disagree";
    SettingsStore store(StorePath());
    EXPECT_EQ(store.GetInt("coins"), 500);
    EXPECT_TRUE(store.HasKey("name"));
}

// The autoplay workers each play on a copy of the player's progress: they read it, read back
// what they write, and leave the file exactly as it was.
TEST_F(SettingsStoreMemoryTest, ASnapshotReadsTheProgressAndNeverWritesTheFile) {
    {
        SettingsStore store(StorePath());
        store.SetInt("coins", 890);
        store.SetString("hair", "blond");
    }
    // The bytes are taken after the writing store has closed, so its closing cannot change them
    // later.
    const std::string before = settings_test::ReadBytes(StorePath());
    {
        SettingsStore snapshot(StorePath(), SettingsStore::Opening::Snapshot);
        EXPECT_FALSE(snapshot.Persistent());
        EXPECT_EQ(snapshot.GetInt("coins"), 890);
        EXPECT_EQ(snapshot.GetString("hair"), "blond");
        snapshot.SetInt("coins", 10);
        // One write is made outside a transaction and one inside, since both have to read back
        // without touching the file.
        SettingsStore::Transaction purchase(snapshot);
        snapshot.SetString("owned", "hat");
        EXPECT_TRUE(purchase.Commit());
        EXPECT_EQ(snapshot.GetInt("coins"), 10);
        EXPECT_EQ(snapshot.GetString("owned"), "hat");
    }
    // The snapshot is destroyed by now, so its closing is covered by the comparison as well.
    EXPECT_TRUE(settings_test::SameBytes(settings_test::ReadBytes(StorePath()), before));
    EXPECT_EQ(SettingsStore(StorePath()).GetInt("coins"), 890);
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
