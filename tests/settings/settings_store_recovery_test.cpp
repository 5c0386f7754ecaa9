/*
 * Checks what opening a store does when its file is broken, foreign, empty or cannot exist at its
 * path. Two parameterised suites take their cases from tables whose functions build the bad file
 * or path, and the shared test bodies then open a store on it. A broken file must be moved aside
 * byte for byte and replaced by a working store, while an unusable path must leave the progress in
 * memory. The broken files are made in a scratch folder, apart from the folder of the store under
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/settings_store.hpp"
#include "tests/settings/store_fixture.hpp"

namespace {

using platform::SettingsStore;
using settings_test::ReadBytes;
using settings_test::SameBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The bytes of a real store holding enough progress to span many pages.
std::string RealStoreBytes(const std::filesystem::path& file) {
    {
        // The block closes the store before its bytes are read. The 400 values alone take 40000
        // bytes, so the cut at 12288 and the damage at 9000 both fall inside the data.
        SettingsStore store(file);
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    return ReadBytes(file);
}

// sqlite3_open creates a missing file, which the two foreign table cases rely on; NewerSchema uses
// it to change an existing store in place.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One kind of broken store: how to make its bytes (given a scratch file) and a word of the
// reason the error must give.
struct BrokenStore {
    // The name becomes the end of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string (*make)(const std::filesystem::path& scratch);
    const char* reason;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const BrokenStore& store, std::ostream* out) {
    *out << store.name;
}

const BrokenStore kBrokenStores[] = {
    {"GarbageBytes",
     [](const std::filesystem::path&) {
         // The fixed seed gives the same 8192 bytes on every run.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) {
             byte = static_cast<char>(random());
         }
         return bytes;
     },
     "not a database"},
    {"TextFile", [](const std::filesystem::path&) { return std::string("{\"coins\": 1200}\n"); },
     "not a database"},
    {"TruncatedDatabase",
     [](const std::filesystem::path& scratch) { return RealStoreBytes(scratch).substr(0, 12288); },
     "malformed"},
    {"DamagedPage",
     [](const std::filesystem::path& scratch) {
         // 300 bytes replace 300, so the file keeps its size and its header. With 4096-byte pages,
         // offsets 9000 to 9299 lie in the third page.
         return RealStoreBytes(scratch).replace(9000, 300, std::string(300, '\xff'));
     },
     "damaged"},
    {"ForeignSettingsTable",
     [](const std::filesystem::path& scratch) {
         // The table has the name the store uses, but the columns `name` and `val` instead of
         // `key` and `value`.
         RunSql(scratch,
                "CREATE TABLE settings (name TEXT, val INTEGER);"
                "INSERT INTO settings VALUES ('coins', 10)");
         return ReadBytes(scratch);
     },
     "columns"},
    {"AnotherProgramsDatabase",
     [](const std::filesystem::path& scratch) {
         RunSql(scratch,
                "CREATE TABLE scores (player TEXT, points INTEGER);"
                "INSERT INTO scores VALUES ('ana', 12)");
         return ReadBytes(scratch);
     },
     "another program's database"},
    {"NewerSchema",
     [](const std::filesystem::path& scratch) {
         // Called only to create the store file; the bytes it returns are dropped because the next
         // statement changes the file.
         RealStoreBytes(scratch);
         RunSql(scratch, "PRAGMA user_version = 7");
         return ReadBytes(scratch);
     },
     "newer version"},
};

class SettingsStoreRecoveryTest : public settings_test::StoreFolderTest {
  protected:
    TempFolder scratch_;
};

class BrokenStoreTest : public SettingsStoreRecoveryTest,
                        public ::testing::WithParamInterface<BrokenStore> {};

TEST_P(BrokenStoreTest, IsMovedAsideUntouchedWithAnErrorAndANewStoreWorks) {
    std::string original = GetParam().make(scratch_.Path() / "made.db");
    WriteBytes(StorePath(), original);

    std::optional<std::filesystem::path> aside;
    {
        SettingsStore store(StorePath());
        ASSERT_TRUE(store.SetAsideFile());
        // The path is copied out because the store is gone after this block, and the file is
        // compared only once it has closed.
        aside = store.SetAsideFile();
        EXPECT_TRUE(store.Persistent());
        // "key1" is in the bytes made by RealStoreBytes, so finding it here would mean that old
        // contents had leaked into the new store.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("coins", 5);
    }
    EXPECT_EQ(aside->parent_path(), folder_.Path());
    EXPECT_THAT(aside->filename().string(),
                testing::MatchesRegex(R"(settings\.db\.corrupt-[0-9]{8}-[0-9]{6})"));
    EXPECT_TRUE(SameBytes(ReadBytes(*aside), original));
    ASSERT_EQ(log_.Errors().size(), 1u);
    const std::string& error = log_.Errors()[0];
    EXPECT_TRUE(Contains(error, StorePath().string())) << error;
    EXPECT_TRUE(Contains(error, aside->string())) << error;
    EXPECT_TRUE(Contains(error, GetParam().reason)) << error;

    // Opening again must find a healthy store: nothing is set aside a second time, and the 5 is
    // still there.
    SettingsStore reopened(StorePath());
    EXPECT_FALSE(reopened.SetAsideFile());
    EXPECT_EQ(reopened.GetInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStoreTest, ::testing::ValuesIn(kBrokenStores),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged store whose journal still holds its latest write: opening must neither replay the
// journal into the damaged file nor leave the journal behind for the new store.
TEST_F(SettingsStoreRecoveryTest, DamagedStoreAndItsJournalMoveAsideUntouched) {
    std::filesystem::path live = scratch_.Path() / "live.db";
    RealStoreBytes(live);
    // This store stays open on purpose. RealStoreBytes has closed its own, so the 400 keys are in
    // the main file while "coins" is only in the journal, which a close would fold in and remove.
    SettingsStore open(live);
    open.SetInt("coins", 900);
    std::string damaged = ReadBytes(live);
    // The last page holds the last keys, far from the page the write to "coins" changed.
    damaged.replace(damaged.size() - 4096, 300, std::string(300, '\xff'));
    std::string journal = ReadBytes(live.string() + "-wal");
    ASSERT_FALSE(journal.empty());
    WriteBytes(StorePath(), damaged);
    // SQLite looks for a journal under the database's name plus "-wal", so the copy needs this
    // name to be a candidate for replay.
    WriteBytes(StorePath().string() + "-wal", journal);

    SettingsStore store(StorePath());
    ASSERT_TRUE(store.SetAsideFile());
    EXPECT_TRUE(SameBytes(ReadBytes(*store.SetAsideFile()), damaged));
    EXPECT_TRUE(SameBytes(ReadBytes(store.SetAsideFile()->string() + "-wal"), journal));
    // "coins" existed only in the journal, so seeing it here would show that the journal had been
    // applied to the new store.
    EXPECT_FALSE(store.HasKey("coins"));
    store.SetInt("coins", 1);
    EXPECT_EQ(SettingsStore(StorePath()).GetInt("coins"), 1);
}

// The set-aside name carries the time only to the second, so two quick corruptions can ask for the
// same name. The second must get another one rather than overwrite the first.
TEST_F(SettingsStoreRecoveryTest, SecondCorruptionInTheSameSecondKeepsBothSetAsideFiles) {
    WriteBytes(StorePath(), "first broken store");
    auto first = SettingsStore(StorePath()).SetAsideFile();
    WriteBytes(StorePath(), "second broken store");
    auto second = SettingsStore(StorePath()).SetAsideFile();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadBytes(*first), "first broken store");
    EXPECT_EQ(ReadBytes(*second), "second broken store");
}

// Zero bytes hold no progress to rescue, so unlike the broken stores this file is neither set
// aside nor reported.
TEST_F(SettingsStoreRecoveryTest, EmptyFileIsTakenAsANewStore) {
    WriteBytes(StorePath(), "");
    SettingsStore store(StorePath());
    EXPECT_FALSE(store.SetAsideFile());
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_TRUE(log_.Errors().empty());
}

// When the store cannot live at its path at all, the run goes on with progress in memory and
// whatever is at that path is left exactly as it was.
struct UnusablePath {
    const char* name;
    std::filesystem::path (*make)(const std::filesystem::path& folder);
};

void PrintTo(const UnusablePath& path, std::ostream* out) {
    *out << path.name;
}

const UnusablePath kUnusablePaths[] = {
    {"FolderIsAFile",
     [](const std::filesystem::path& folder) {
         // A regular file stands where the store's parent folder should be, so that folder cannot
         // be created.
         WriteBytes(folder / "profile", "not a folder");
         return folder / "profile" / "settings.db";
     }},
    {"StoreIsAFolder",
     [](const std::filesystem::path& folder) {
         // The folder at the store's path has something inside it, so any attempt to clear it away
         // would show up in the listing.
         std::filesystem::create_directories(folder / "settings.db" / "inside");
         return folder / "settings.db";
     }},
};

std::vector<std::filesystem::path> Listing(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so the paths are sorted to make two listings
    // comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

class UnusablePathTest : public SettingsStoreRecoveryTest,
                         public ::testing::WithParamInterface<UnusablePath> {};

TEST_P(UnusablePathTest, KeepsProgressInMemoryAndLeavesTheFilesAlone) {
    std::filesystem::path file = GetParam().make(folder_.Path());
    // Taken after `make` has set up the obstacle and before the store opens, so any difference
    // later is the store's doing.
    std::vector<std::filesystem::path> entries = Listing(folder_.Path());

    SettingsStore store(file);
    EXPECT_FALSE(store.Persistent());
    EXPECT_FALSE(store.SetAsideFile());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_TRUE(Contains(log_.Errors()[0], file.string())) << log_.Errors()[0];
    store.SetInt("coins", 40);
    store.SetString("name", "keeper");
    store.Save();
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_EQ(store.GetString("name"), "keeper");
    // Still the one error from opening: neither the writes nor Save may report the same problem
    // again.
    EXPECT_EQ(log_.Errors().size(), 1u);

    EXPECT_EQ(Listing(folder_.Path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusablePathTest, ::testing::ValuesIn(kUnusablePaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
