#pragma once
// The player's saved progress (coins, upgrade levels, tournament position, sensitivities,
// tutorial flags...) as typed key-value pairs in one SQLite file. Each write is committed and
// durable when the call returns, unless it belongs to a Transaction. Reads come from a copy of
// the stored values in memory, read once at open and changed only by writes that are kept: the
// game reads its progress every frame, and the file is its own while it runs (the data folder
// is locked per process). A corrupt store (or another program's database) is moved aside, never
// deleted, and the game carries on with an empty one; a read-only store is read and kept in
// memory. Not thread-safe: the game calls it from the game thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SettingsStore {
  public:
    // Writes that belong together (a purchase: coins down, item owned): while a Transaction
    // lives, the store's writes are held back, and Commit() makes all of them durable at once.
    // A transaction that ends without Commit(), or in which a write failed, leaves the stored
    // data exactly as it was before it began. A transaction begun inside another joins it.
    class Transaction {
      public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // True when every write of the transaction is now stored; false (logged, and nothing
        // of it kept) otherwise. An inner transaction's Commit() only says whether its writes
        // so far succeeded; the outer one decides.
        bool Commit();

      private:
        SettingsStore& store_;
        bool outer_ = false;
        bool done_ = false;
    };

    enum class Opening {
        // The player's store: read and written.
        ReadWrite,
        // A copy of the file's progress in memory, which this run plays on and never writes
        // back (the autoplay workers, which must not contend for the player's store).
        Snapshot,
    };

    // Opens the store file, creating it (and its folder) if needed.
    explicit SettingsStore(std::filesystem::path file, Opening opening = Opening::ReadWrite);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A missing key, or a key holding a value of another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Each write replaces whatever the key held, whatever its type. A failed write is logged
    // and leaves the stored data as it was. Outside a transaction the result says whether the
    // value is stored; inside one, whether the transaction can still commit.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    // Game state kept in memory beside the stored values (a balance, a count) must follow the
    // store: its owner changes it along with its writes and registers here how to put it back.
    // If the open transaction ends without its writes kept, the undos run, last first; once it
    // commits they are dropped. Outside a transaction this does nothing: the write's result
    // says it all.
    void OnRollback(std::function<void()> undo);

    bool HasKey(const std::string& key) const;

    // A stored value as SQLite keeps it: an integer, a real or a text.
    using Value = std::variant<long long, double, std::string>;
    // Every key with its value, in key order: the progress a replay plays its match with.
    struct Entry {
        std::string key;
        Value value;
    };
    std::vector<Entry> Entries() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Explicit flush. Every write is already durable without it, in the store's journal; this
    // folds the journal into the store file once it has grown past 1 MiB (SQLite also folds it
    // when the store is closed).
    void Save();

    const std::filesystem::path& File() const;
    // Where a corrupt store was moved aside at open, if it was.
    const std::optional<std::filesystem::path>& SetAsideFile() const;
    // False when the file could not be used at all (or only read) and progress lives in memory
    // for this run.
    bool Persistent() const;

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    struct Statements {
        Statement upsert, remove, removeAll;
    };

    // Why a file could not be opened, and whether the file itself is at fault (and so is moved
    // aside) rather than the machine (a locked or missing folder, no memory...).
    struct OpenFailure {
        std::string reason;
        bool fileAtFault = false;
    };

    void Open();
    bool CopyIntoMemory(const std::string& reason);
    void LoadValues();
    bool Begin();
    bool Finish(bool commit);
    void MoveAsideAndReopen(const std::string& reason);
    void OpenInMemory(const std::string& problem);
    std::optional<OpenFailure> TryOpen(const std::string& target);
    std::optional<OpenFailure> CheckExisting();
    std::optional<OpenFailure> CheckWritable();
    std::optional<OpenFailure> Configure();
    std::optional<OpenFailure> PrepareStatements();
    OpenFailure FailureOf(int code) const;
    const Value* Find(const std::string& key) const;
    bool Put(const std::string& key, Value value);
    bool Write(sqlite3_stmt* statement, int bindCode, const char* action, const std::string& key);
    void RunUndos();
    std::string Describe() const;

    std::filesystem::path file_;
    std::optional<std::filesystem::path> setAsideFile_;
    bool persistent_ = false;
    // Transaction state: how deep, and whether a write (or the begin) failed in it.
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
    // Whether the open transaction has begun in SQLite: only at its first write that changes
    // anything, so that a transaction that changes nothing costs no lock and no commit.
    bool begun_ = false;
    std::vector<std::function<void()>> undos_;
    // The stored values as the file holds them, committed.
    std::map<std::string, Value, std::less<>> values_;
    // The open transaction's writes, kept apart until it commits: a key's new value, or none
    // when it was deleted; `pendingCleared_` when all keys were deleted first.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingCleared_ = false;
    // Whether a commit has reached the journal since the last checkpoint.
    bool unflushed_ = false;
    Db db_;
    Statements statements_;
};

}  // namespace platform
