#include "platform/settings_store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/log.hpp"

namespace platform {
namespace {

constexpr int kSchemaVersion = 1;

// A value column without a declared type keeps each value in the storage class it was bound
// with, so the type of a setting is simply the type SQLite reports for it.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
    ") WITHOUT ROWID";
constexpr const char* kColumnsQuery =
    "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('settings')";
constexpr const char* kExpectedColumns = "key:1,value:0";
constexpr const char* kTablesQuery =
    "SELECT group_concat(name, ', ') FROM sqlite_master WHERE type = 'table'";

constexpr const char* kSelectAll = "SELECT key, value FROM settings ORDER BY key";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// Save() folds the journal into the store file once it has grown this large. Every commit is
// already on the disk in the journal; folding it costs two waits on the disk, and one more at the
// next commit, which starts a new journal. At each shop save (several a match) that was two of
// every five waits of a ladder run; at this size it comes about once in a hundred commits.
constexpr std::uintmax_t kFoldedJournalBytes = 1 << 20;

// Another running copy of the game may hold the file for a moment; wait that long, no longer.
constexpr int kBusyTimeoutMs = 250;

// Puts a statement back to its unbound, ready state when a call is done with it.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// The bound text only has to live until StatementReset clears it, so SQLite need not copy it.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column = 0) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Runs a query of one text value (a pragma); empty when it returns no row.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) {
        return code;
    }
    code = sqlite3_step(raw);
    result = code == SQLITE_ROW && sqlite3_column_type(raw, 0) != SQLITE_NULL ? ColumnText(raw)
                                                                              : std::string();
    sqlite3_finalize(raw);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// The files SQLite keeps beside a store; they belong to it and move with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

// A sibling name no earlier set-aside store uses, so none of those is ever overwritten.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error) ||
                    std::filesystem::exists(WithSuffix(aside, "-wal"), error);
         ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Renames the store and its siblings to a free sibling name; nullopt and why when it cannot.
std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& file,
                                                    std::string& problem) {
    std::filesystem::path aside = FreeAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        problem = error.message();
        return std::nullopt;
    }
    for (const char* suffix : kSiblingSuffixes) {
        std::filesystem::path sibling = WithSuffix(file, suffix);
        if (std::filesystem::exists(sibling, error)) {
            std::filesystem::rename(sibling, WithSuffix(aside, suffix), error);
        }
        if (error) {
            problem = "its " + std::string(suffix) + " file stayed behind (" + error.message() +
                      ") while the store itself went to '" + aside.string() + "'";
            return std::nullopt;
        }
    }
    return aside;
}

// A file name as an SQLite URI, which opens it with the given query options.
std::string ReadOnlyUri(const std::filesystem::path& file, const char* options) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + options;
}

// Copies the whole database at `uri` into `target`; SQLITE_OK when it is all there.
int CopyFrom(sqlite3* target, const std::string& uri) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> source(raw, sqlite3_close_v2);
    if (code != SQLITE_OK) {
        return code;
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.get(), "main");
    if (!backup) {
        return sqlite3_errcode(target);
    }
    code = sqlite3_backup_step(backup, -1);
    int finished = sqlite3_backup_finish(backup);
    return code == SQLITE_DONE && finished == SQLITE_OK ? SQLITE_OK
                                                        : (code == SQLITE_DONE ? finished : code);
}

}  // namespace

void SettingsStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SettingsStore::SettingsStore(std::filesystem::path file, Opening opening) : file_(std::move(file)) {
    std::error_code error;
    if (opening == Opening::ReadWrite) {
        Open();
    } else if (!std::filesystem::exists(file_, error)) {
        persistent_ = false;
        TryOpen(":memory:");
    } else if (!CopyIntoMemory("")) {
        OpenInMemory("cannot be read for a copy in memory");
    }
    LoadValues();
    unflushed_ = persistent_;
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Open() {
    std::error_code error;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    if (error) {
        OpenInMemory("cannot create its folder (" + error.message() + ")");
        return;
    }
    std::optional<OpenFailure> failure = TryOpen(file_.string());
    if (!failure) {
        persistent_ = true;
    } else if (failure->fileAtFault && std::filesystem::is_regular_file(file_, error)) {
        MoveAsideAndReopen(failure->reason);
    } else if (!std::filesystem::is_regular_file(file_, error) ||
               !CopyIntoMemory(failure->reason)) {
        OpenInMemory("cannot be opened (" + failure->reason + ")");
    }
}

void SettingsStore::MoveAsideAndReopen(const std::string& reason) {
    std::string problem;
    setAsideFile_ = MoveStoreAside(file_, problem);
    if (!setAsideFile_) {
        OpenInMemory("is unusable (" + reason + ") and cannot be moved aside (" + problem + ")");
        return;
    }
    Log::Error(Describe() + " is unusable (" + reason + "); moved it aside to '" +
               setAsideFile_->string() + "' and starting with an empty store");
    std::optional<OpenFailure> failure = TryOpen(file_.string());
    if (failure) {
        OpenInMemory("cannot be created anew (" + failure->reason + ")");
        return;
    }
    persistent_ = true;
}

// The progress a store holds is still the player's when it cannot be written (a read-only
// file or disk, a full disk): it is copied into memory, where this run plays on with it, and
// the file is left as it is. False, with nothing opened, when the file cannot even be read.
bool SettingsStore::CopyIntoMemory(const std::string& reason) {
    persistent_ = false;
    std::optional<OpenFailure> failure = TryOpen(":memory:");
    if (failure) {
        return false;
    }
    // A store in a folder that cannot be written has no room for the shared-memory index that
    // reading its journal needs; it is then read as it stands on disk, journal aside.
    int code = SQLITE_ERROR;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        code = CopyFrom(db_.get(), ReadOnlyUri(file_, mode));
        if (code == SQLITE_OK) {
            break;
        }
    }
    std::string created;
    if (code == SQLITE_OK) {
        code = QueryText(db_.get(), kCreateTable, created);
    }
    if (code != SQLITE_OK) {
        statements_ = {};
        db_.reset();
        return false;
    }
    if (!reason.empty()) {
        Log::Warning(Describe() + " cannot be written (" + reason +
                     "): it is read-only, or its disk is full; playing on with the progress it "
                     "holds, but progress will not be saved");
    }
    return true;
}

void SettingsStore::OpenInMemory(const std::string& problem) {
    Log::Error(Describe() + " " + problem +
               "; keeping progress in memory for this run only and leaving the files alone");
    persistent_ = false;
    if (std::optional<OpenFailure> failure = TryOpen(":memory:")) {
        Log::Error(Describe() + ": even an in-memory store failed (" + failure->reason +
                   "); progress will not be kept");
    }
}

std::optional<SettingsStore::OpenFailure> SettingsStore::TryOpen(const std::string& target) {
    sqlite3* raw = nullptr;
    int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    std::optional<OpenFailure> failure;
    if (code != SQLITE_OK) {
        failure = FailureOf(code);
    }
    // Until the file is known to be good, closing must not checkpoint a WAL into it.
    if (db_) {
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    }
    for (auto step : {&SettingsStore::CheckExisting, &SettingsStore::CheckWritable,
                      &SettingsStore::Configure, &SettingsStore::PrepareStatements}) {
        if (!failure) {
            failure = (this->*step)();
        }
    }
    if (failure) {
        statements_ = {};
        db_.reset();
        return failure;
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

// Looks the file over without writing to it, so a file found unusable is moved aside exactly as
// it was.
std::optional<SettingsStore::OpenFailure> SettingsStore::CheckExisting() {
    std::string check, version, columns, tables;
    int code = QueryText(db_.get(), "PRAGMA quick_check(1)", check);
    if (code == SQLITE_OK && check != "ok") {
        return OpenFailure{"damaged database: " + check, true};
    }
    if (code == SQLITE_OK) {
        code = QueryText(db_.get(), "PRAGMA user_version", version);
    }
    if (code == SQLITE_OK) {
        code = QueryText(db_.get(), kColumnsQuery, columns);
    }
    if (code == SQLITE_OK) {
        code = QueryText(db_.get(), kTablesQuery, tables);
    }
    if (code != SQLITE_OK) {
        return FailureOf(code);
    }
    if (std::stoi(version) > kSchemaVersion) {
        return OpenFailure{"written by a newer version of the game, schema " + version, true};
    }
    // Another program's database is left as it was, however harmless adding a table looks.
    if (columns.empty() && !tables.empty()) {
        return OpenFailure{
            "another program's database: it has the tables " + tables + " and no settings table",
            true};
    }
    if (!columns.empty() && columns != kExpectedColumns) {
        return OpenFailure{
            "its settings table has columns " + columns + " instead of " + kExpectedColumns, true};
    }
    return std::nullopt;
}

// A file SQLite could only open for reading (its permissions, a read-only disk).
std::optional<SettingsStore::OpenFailure> SettingsStore::CheckWritable() {
    if (sqlite3_db_readonly(db_.get(), "main") != 1) {
        return std::nullopt;
    }
    std::error_code error;
    auto permissions = std::filesystem::status(file_, error).permissions();
    bool fileClosed = !error && (permissions & std::filesystem::perms::owner_write) ==
                                    std::filesystem::perms::none;
    return OpenFailure{fileClosed ? "the file is not writable" : "cannot write to it"};
}

// Synchronous FULL makes each commit fsync the WAL, so a write survives a power cut as well as a
// crash or kill of the game (NORMAL only survives the latter). Measured on a developer machine's
// SSD, a write takes about 0.25 ms with FULL against 0.08 ms with NORMAL; progress is written at
// a few moments of play (a match won, an upgrade bought, a setting changed), where that is
// unnoticeable, and worth it next to the player losing coins they earned.
std::optional<SettingsStore::OpenFailure> SettingsStore::Configure() {
    std::string result;
    int code = SQLITE_OK;
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", kCreateTable,
                            "PRAGMA user_version"}) {
        if (code == SQLITE_OK) {
            code = QueryText(db_.get(), sql, result);
        }
    }
    std::string version = std::to_string(kSchemaVersion);
    if (code == SQLITE_OK && result != version) {
        code = QueryText(db_.get(), ("PRAGMA user_version = " + version).c_str(), result);
    }
    if (code != SQLITE_OK) {
        return FailureOf(code);
    }
    return std::nullopt;
}

std::optional<SettingsStore::OpenFailure> SettingsStore::PrepareStatements() {
    std::pair<Statement*, const char*> wanted[] = {{&statements_.upsert, kUpsert},
                                                   {&statements_.remove, kDelete},
                                                   {&statements_.removeAll, kDeleteAll}};
    for (auto& [statement, sql] : wanted) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (code != SQLITE_OK) {
            // The statements only fail to prepare on a schema this game cannot use.
            return OpenFailure{"unusable settings table: " + std::string(sqlite3_errmsg(db_.get())),
                               true};
        }
    }
    return std::nullopt;
}

// A file is at fault when it is not a database, damaged, or closed to us; anything else (a lock
// held by another copy of the game, a full disk, no memory) is no reason to move it aside.
SettingsStore::OpenFailure SettingsStore::FailureOf(int code) const {
    int primary = code & 0xff;
    int systemError = sqlite3_system_errno(db_.get());
    bool closedToUs = primary == SQLITE_CANTOPEN && (systemError == EACCES || systemError == EPERM);
    bool atFault = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || closedToUs;
    return OpenFailure{db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code), atFault};
}

namespace {

SettingsStore::Value ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<long long>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default:
            return ColumnText(statement, column);
    }
}

// The same value bit for bit: -0.0 is not 0.0, as the file would keep either.
bool SameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const double* x = std::get_if<double>(&a)) {
        return std::bit_cast<std::uint64_t>(*x) ==
               std::bit_cast<std::uint64_t>(std::get<double>(b));
    }
    return a == b;
}

}  // namespace

// Every stored value, read once: from here on the game's reads never reach the file. A store
// that cannot be read whole is not written either, so that no value the game could not read is
// ever replaced by a default.
void SettingsStore::LoadValues() {
    values_.clear();
    if (!db_) {
        return;
    }
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), kSelectAll, -1, &raw, nullptr);
    Statement statement(raw);
    while (code == SQLITE_OK && (code = sqlite3_step(raw)) == SQLITE_ROW) {
        values_.insert_or_assign(ColumnText(raw, 0), ColumnValue(raw, 1));
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) {
        std::string reason = sqlite3_errmsg(db_.get());
        statement.reset();
        values_.clear();
        OpenInMemory("cannot be read whole (" + reason + ")");
    }
}

// What a read sees: the open transaction's own writes, else the committed values.
const SettingsStore::Value* SettingsStore::Find(const std::string& key) const {
    if (transactionDepth_ > 0) {
        if (auto written = pending_.find(key); written != pending_.end()) {
            return written->second ? &*written->second : nullptr;
        }
        if (pendingCleared_) {
            return nullptr;
        }
    }
    auto stored = values_.find(key);
    return stored == values_.end() ? nullptr : &stored->second;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* found = Find(key);
    const long long* value = found ? std::get_if<long long>(found) : nullptr;
    return !value || *value < INT_MIN || *value > INT_MAX ? defaultValue : static_cast<int>(*value);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* found = Find(key);
    const double* value = found ? std::get_if<double>(found) : nullptr;
    return value ? static_cast<float>(*value) : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    const Value* found = Find(key);
    const std::string* value = found ? std::get_if<std::string>(found) : nullptr;
    return value ? *value : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::map<std::string, Value, std::less<>> seen;
    if (transactionDepth_ == 0 || !pendingCleared_) {
        seen = values_;
    }
    if (transactionDepth_ > 0) {
        for (const auto& [key, value] : pending_) {
            if (value) {
                seen.insert_or_assign(key, *value);
            } else {
                seen.erase(key);
            }
        }
    }
    std::vector<Entry> entries;
    entries.reserve(seen.size());
    for (auto& [key, value] : seen) {
        entries.push_back({key, std::move(value)});
    }
    return entries;
}

bool SettingsStore::SetInt(const std::string& key, int value) {
    return Put(key, static_cast<long long>(value));
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Error(Describe() + ": cannot save key '" + key + "' (the value is not a number)");
        transactionFailed_ = transactionFailed_ || transactionDepth_ > 0;
        return false;
    }
    return Put(key, static_cast<double>(value));
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    return Put(key, value);
}

// A value the store already holds is not written again: it is stored, and durable, as it is.
bool SettingsStore::Put(const std::string& key, Value value) {
    if (const Value* now = Find(key); now && SameValue(*now, value)) {
        return transactionDepth_ == 0 || !transactionFailed_;
    }
    sqlite3_stmt* upsert = statements_.upsert.get();
    int code = upsert ? BindText(upsert, 1, key) : SQLITE_MISUSE;
    if (code == SQLITE_OK) {
        code = std::visit(
            [upsert](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, long long>) {
                    return sqlite3_bind_int64(upsert, 2, v);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(upsert, 2, v);
                } else {
                    return BindText(upsert, 2, v);
                }
            },
            value);
    }
    if (!Write(upsert, code, "save key", key)) {
        return false;
    }
    if (transactionDepth_ > 0) {
        pending_.insert_or_assign(key, std::move(value));
    } else {
        values_.insert_or_assign(key, std::move(value));
    }
    return true;
}

void SettingsStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* remove = statements_.remove.get();
    if (!Find(key) ||
        !Write(remove, remove ? BindText(remove, 1, key) : SQLITE_MISUSE, "delete key", key)) {
        return;
    }
    if (transactionDepth_ > 0) {
        pending_.insert_or_assign(key, std::nullopt);
    } else {
        values_.erase(key);
    }
}

void SettingsStore::DeleteAll() {
    if (Entries().empty() ||
        !Write(statements_.removeAll.get(), SQLITE_OK, "delete all keys", "")) {
        return;
    }
    if (transactionDepth_ > 0) {
        pending_.clear();
        pendingCleared_ = true;
    } else {
        values_.clear();
    }
}

// Outside a Transaction each statement runs in autocommit mode: its own transaction, committed
// (and synced) before sqlite3_step returns, or rolled back whole when it fails. Inside one it
// joins that transaction, begun in SQLite at its first write, and once a write of it has failed
// the rest are not made, as the whole transaction is undone anyway.
bool SettingsStore::Write(sqlite3_stmt* statement, int bindCode, const char* action,
                          const std::string& key) {
    if (!statement) {
        // No store could be opened at all (said at open): nothing of a transaction is kept.
        transactionFailed_ = transactionFailed_ || transactionDepth_ > 0;
        return false;
    }
    StatementReset reset{statement};
    if (transactionDepth_ > 0 && !transactionFailed_ && !begun_) {
        begun_ = true;
        transactionFailed_ = !Begin();
    }
    if (transactionDepth_ > 0 && transactionFailed_) {
        return false;
    }
    int code = bindCode == SQLITE_OK ? sqlite3_step(statement) : bindCode;
    if (code != SQLITE_DONE) {
        std::string reason =
            bindCode == SQLITE_OK ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
        std::string what = key.empty() ? action : std::string(action) + " '" + key + "'";
        Log::Error(Describe() + ": cannot " + what + " (" + reason +
                   "); the stored data is unchanged");
        transactionFailed_ = transactionFailed_ || transactionDepth_ > 0;
        return false;
    }
    unflushed_ = unflushed_ || (persistent_ && transactionDepth_ == 0);
    return true;
}

void SettingsStore::OnRollback(std::function<void()> undo) {
    if (transactionDepth_ > 0 && undo) {
        undos_.push_back(std::move(undo));
    }
}

// Taken out first: an undo may write again (outside the transaction, now over).
void SettingsStore::RunUndos() {
    std::vector<std::function<void()>> undos;
    undos.swap(undos_);
    for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo) {
        (*undo)();
    }
}

// BEGIN IMMEDIATE takes the write lock now, so a store held by another program fails here, before
// the transaction's first write is made, rather than halfway through it.
bool SettingsStore::Begin() {
    std::string result;
    int code = db_ ? QueryText(db_.get(), "BEGIN IMMEDIATE", result) : SQLITE_MISUSE;
    if (code != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
        Log::Error(Describe() + ": cannot begin a transaction (" + reason +
                   "); none of its writes are made");
    }
    return code == SQLITE_OK;
}

// The values kept in memory take the transaction's writes only once the file has them; a
// transaction left, failed or refused by the file leaves them exactly as the file still is.
bool SettingsStore::Finish(bool commit) {
    std::string result;
    bool committed =
        commit && (!begun_ || (db_ && QueryText(db_.get(), "COMMIT", result) == SQLITE_OK));
    if (commit && !committed) {
        Log::Error(Describe() + ": cannot commit a transaction (" +
                   (db_ ? sqlite3_errmsg(db_.get()) : "no store is open") +
                   "); none of its writes are kept");
    }
    if (!committed && db_ && sqlite3_get_autocommit(db_.get()) == 0) {
        QueryText(db_.get(), "ROLLBACK", result);
    }
    if (committed) {
        if (pendingCleared_) {
            values_.clear();
        }
        for (auto& [key, value] : pending_) {
            if (value) {
                values_.insert_or_assign(key, std::move(*value));
            } else {
                values_.erase(key);
            }
        }
        unflushed_ = unflushed_ || (persistent_ && begun_);
    }
    pending_.clear();
    pendingCleared_ = false;
    begun_ = false;
    transactionFailed_ = false;
    if (committed) {
        undos_.clear();
    } else {
        RunUndos();
    }
    return committed;
}

SettingsStore::Transaction::Transaction(SettingsStore& store)
    : store_(store), outer_(store.transactionDepth_ == 0) {
    ++store_.transactionDepth_;
}

SettingsStore::Transaction::~Transaction() {
    if (!done_) {
        // Left uncommitted: an inner transaction undoes the outer one too, all or nothing.
        done_ = true;
        --store_.transactionDepth_;
        if (outer_) {
            store_.Finish(false);
        } else {
            store_.transactionFailed_ = true;
        }
    }
}

bool SettingsStore::Transaction::Commit() {
    if (done_) {
        return false;
    }
    done_ = true;
    --store_.transactionDepth_;
    bool succeeded = !store_.transactionFailed_;
    return outer_ ? store_.Finish(succeeded) : succeeded;
}

void SettingsStore::Save() {
    if (!db_ || !persistent_ || transactionDepth_ > 0 || !unflushed_) {
        return;
    }
    std::error_code error;
    std::uintmax_t journal = std::filesystem::file_size(WithSuffix(file_, "-wal"), error);
    if (!error && journal < kFoldedJournalBytes) {
        return;
    }
    int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Error(Describe() + ": cannot flush the journal (" + sqlite3_errmsg(db_.get()) +
                   "); every saved value is still kept in it");
        return;
    }
    unflushed_ = false;
}

const std::filesystem::path& SettingsStore::File() const {
    return file_;
}

const std::optional<std::filesystem::path>& SettingsStore::SetAsideFile() const {
    return setAsideFile_;
}

bool SettingsStore::Persistent() const {
    return persistent_;
}

std::string SettingsStore::Describe() const {
    return "Settings store '" + file_.string() + "'";
}

}  // namespace platform
