/*
 * Writes ints, floats and strings into a store and reads them back through the typed getters, in
 * many tests once more through a second store opened on the same file, so that a value kept only
 * in memory is caught. The fixture gives each test its own folder and error log, and a test closes
 * its store by resetting the pointer it was given. Two helpers write and check shared value lists
 * under keys made from list positions. A parameterised suite covers reads through a getter of
 * another type.
 */
#include "platform/settings_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/settings/error_log.hpp"
#include "tests/settings/temp_folder.hpp"

namespace {

using platform::SettingsStore;
using settings_test::ErrorLog;
using settings_test::TempFolder;

class SettingsStoreTest : public ::testing::Test {
  protected:
    // A nested folder, so every test also shows the store creates its folders.
    std::filesystem::path StorePath() const { return folder_.Path() / "profile" / "settings.db"; }
    // Close with reset() before opening again: a plain `store = Open()` would construct the second
    // store while the first still has the file open.
    std::unique_ptr<SettingsStore> Open() const {
        return std::make_unique<SettingsStore>(StorePath());
    }

    TempFolder folder_;
    ErrorLog log_;
};

// An entry's position makes its key, so 250 is kept under "int3". The two limits expose a narrower
// integer on the way to the file.
const std::vector<int> kInts = {
    0, 1, -1, 250, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
// These are compared exactly: 0.1f has no finite binary form and would betray rounded text, and
// denorm_min would turn into 0 if tiny values were flushed. NaN can't be listed, since it never
// equals itself.
const std::vector<float> kFloats = {0.0f,
                                    0.1f,
                                    -3.75f,
                                    1e-30f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::max(),
                                    INFINITY};
// The length 12 counts 6 + 1 + 5 characters; without it the string would stop at the nul and hold
// just "before".
const std::vector<std::string> kStrings = {"", "rookie", std::string(100000, 'x'),
                                           std::string("before\0after", 12)};

void WriteAllTypes(SettingsStore& store) {
    for (size_t i = 0; i < kInts.size(); ++i) {
        store.SetInt("int" + std::to_string(i), kInts[i]);
    }
    for (size_t i = 0; i < kFloats.size(); ++i) {
        store.SetFloat("float" + std::to_string(i), kFloats[i]);
    }
    for (size_t i = 0; i < kStrings.size(); ++i) {
        store.SetString("string" + std::to_string(i), kStrings[i]);
    }
}

// The defaults 42, 42.0f and "default" occur in none of the lists, so a missing key can't pass for
// a stored 0 or empty string.
void ExpectAllTypes(const SettingsStore& store) {
    for (size_t i = 0; i < kInts.size(); ++i) {
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), kInts[i]);
    }
    for (size_t i = 0; i < kFloats.size(); ++i) {
        EXPECT_EQ(store.GetFloat("float" + std::to_string(i), 42.0f), kFloats[i]);
    }
    for (size_t i = 0; i < kStrings.size(); ++i) {
        EXPECT_EQ(store.GetString("string" + std::to_string(i), "default"), kStrings[i]);
    }
}

TEST_F(SettingsStoreTest, EachTypeRoundTripsExactlyBeforeAndAfterReopen) {
    auto store = Open();
    WriteAllTypes(*store);
    ExpectAllTypes(*store);
    store.reset();
    // The temporary store lives until the end of the full expression, so it stays open for the
    // whole check.
    ExpectAllTypes(*Open());
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsStoreTest, NewStoreIsEmptyPersistentAndAtItsFile) {
    auto store = Open();
    EXPECT_EQ(store->File(), StorePath());
    // The file has to exist once the constructor has returned, before any value is written.
    EXPECT_TRUE(std::filesystem::is_regular_file(StorePath()));
    EXPECT_TRUE(store->Persistent());
    EXPECT_FALSE(store->SetAsideFile());
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("sensitivity", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("name", "player"), "player");
}

// Each key is written with one type and read back with every getter: only its own type reads
// the value, the others give their default; in particular text that looks like a number is not
// a number.
struct TypedWrite {
    const char* name;
    void (*write)(SettingsStore&);
    // What the getters must return. -1, -1.0f and "none" are the defaults the tests pass, so
    // change them here and there together.
    int asInt;
    float asFloat;
    std::string asString;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would show the struct's raw bytes.
void PrintTo(const TypedWrite& write, std::ostream* out) {
    *out << write.name;
}

const TypedWrite kTypedWrites[] = {
    {"Int", [](SettingsStore& s) { s.SetInt("k", 12); }, 12, -1.0f, "none"},
    {"Float", [](SettingsStore& s) { s.SetFloat("k", 12.0f); }, -1, 12.0f, "none"},
    {"NumericString", [](SettingsStore& s) { s.SetString("k", "12"); }, -1, -1.0f, "12"},
};

class SettingsStoreTypeTest : public SettingsStoreTest,
                              public ::testing::WithParamInterface<TypedWrite> {};

TEST_P(SettingsStoreTypeTest, OnlyTheWrittenTypeReadsTheValue) {
    auto store = Open();
    GetParam().write(*store);
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("k", -1), GetParam().asInt);
    EXPECT_EQ(store->GetFloat("k", -1.0f), GetParam().asFloat);
    EXPECT_EQ(store->GetString("k", "none"), GetParam().asString);
}

TEST_P(SettingsStoreTypeTest, WritingAnotherTypeReplacesTheValue) {
    auto store = Open();
    // Leaves a string and then an int under the same key. With the Float row the final reads must
    // be -1, 12.0f and "none": a 5 or "old" would mean an earlier value survived beside the new
    // one.
    store->SetString("k", "old");
    store->SetInt("k", 5);
    GetParam().write(*store);
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("k", -1), GetParam().asInt);
    EXPECT_EQ(store->GetFloat("k", -1.0f), GetParam().asFloat);
    EXPECT_EQ(store->GetString("k", "none"), GetParam().asString);
}

INSTANTIATE_TEST_SUITE_P(Types, SettingsStoreTypeTest, ::testing::ValuesIn(kTypedWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DeleteKeyRemovesOnlyThatKeyAndStaysDeleted) {
    auto store = Open();
    store->SetInt("coins", 300);
    store->SetInt("level", 4);
    store->DeleteKey("coins");
    // Deleting a key that was never set must pass silently, which the empty error log at the end
    // confirms.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    store.reset();
    store = Open();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    auto store = Open();
    WriteAllTypes(*store);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("int0"));
    EXPECT_FALSE(store->HasKey("string1"));
    store->SetInt("coins", 9);
    store.reset();
    store = Open();
    EXPECT_FALSE(store->HasKey("float1"));
    EXPECT_EQ(store->GetInt("coins"), 9);
}

// The shop saves several times a match: a small journal is left for SQLite to fold at close, a
// grown one is folded.
TEST_F(SettingsStoreTest, SaveKeepsEveryValueAndEmptiesAGrownJournal) {
    // SQLite names its write-ahead log after the database file with "-wal" added. file_size throws
    // on a missing file, so both size checks also need the journal to exist while the store is
    // open.
    const std::string journal = StorePath().string() + "-wal";
    auto store = Open();
    WriteAllTypes(*store);
    store->Save();
    EXPECT_GT(std::filesystem::file_size(journal), 0u) << "a small journal is left as it is";
    // 2 << 20 is 2,097,152 bytes, enough for Save() to fold the journal. The size of 0 below shows
    // that it was truncated as well, not just copied into the database.
    store->SetString("grown", std::string(2 << 20, 'g'));
    store->Save();
    EXPECT_EQ(std::filesystem::file_size(journal), 0u);
    ExpectAllTypes(*store);
    store.reset();
    ExpectAllTypes(*Open());
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SettingsStoreTest, NotANumberIsRefusedWithAnErrorAndTheOldValueKept) {
    auto store = Open();
    store->SetFloat("sensitivity", 0.8f);
    store->SetFloat("sensitivity", NAN);
    EXPECT_EQ(store->GetFloat("sensitivity"), 0.8f);
    // An ASSERT, because the next line indexes the first error and must not run on an empty list.
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("sensitivity"), std::string::npos);
}

// Text that would break or change a query if it were pasted into SQL; each is used as a key
// and as a value and must come back exactly as given.
const std::vector<std::string> kAwkwardTexts = {
    "it's",
    "say \"hi\"",
    "a;b;c",
    "'; DROP TABLE settings; --",
    "' OR '1'='1",
    "Robert'); DELETE FROM settings WHERE ('1'='1",
    "?1 ?2 :key @value $x",
    "100% _wild_ [card]*",
    "\xe2\x9a\xbd f\xc3\xbatbol \xe8\xb6\xb3\xe7\x90\x83 \xd0\xbc\xd1\x8f\xd1\x87",
    "line\nbreak\ttab\\backslash",
    std::string("nul\0inside", 10),
};

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesAreStoredVerbatim) {
    auto store = Open();
    // A bystander: a DROP or DELETE run out of one of the texts would take it away.
    store->SetInt("coins", 77);
    for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        store->SetString(kAwkwardTexts[i], kAwkwardTexts[i]);
        store->SetString("value" + std::to_string(i), kAwkwardTexts[i]);
    }
    store.reset();
    store = Open();
    for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        EXPECT_EQ(store->GetString(kAwkwardTexts[i]), kAwkwardTexts[i]) << "key #" << i;
        EXPECT_EQ(store->GetString("value" + std::to_string(i)), kAwkwardTexts[i]);
    }
    EXPECT_EQ(store->GetInt("coins"), 77);
    // "it" and "nul" are two of the keys up to their quote and their nul; finding either would
    // mean a key was cut there when stored.
    EXPECT_FALSE(store->HasKey("it"));
    EXPECT_FALSE(store->HasKey(std::string("nul")));
    // Pasted into a DELETE's condition, this text would hold for every row, and "it's" would
    // vanish as well.
    store->DeleteKey("' OR '1'='1");
    EXPECT_FALSE(store->HasKey("' OR '1'='1"));
    EXPECT_TRUE(store->HasKey("it's"));
    EXPECT_TRUE(log_.Errors().empty());
}

}  // namespace
