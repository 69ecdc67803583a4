/*
 * Keeps typed settings in a single SQLite connection held by a process-wide Store, whose recursive
 * mutex the public calls take before touching it. Writes go through Write and single-key reads
 * through Lookup; both get the connection from Live, which falls back to an in-memory database,
 * and run a cached statement through a Query. Batch and Snapshot hold the mutex for their whole
 * life and share one depth counter, so nested ones join the transaction already running. Open
 * tries the file, then Recover, then memory. After a write or a wholesale change the observer is
 * told, still under the lock.
 */
#include "platform/engine/PlayerPrefs.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/SettingsSalvage.hpp"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// Row layout: prefs(key, type, ival, fval, sval). A float row keeps the value as REAL in fval
// and its exact bit pattern in ival, which is what reads use: SQLite's REAL storage turns
// -0 into 0 and NaN into NULL, and every float must come back bit for bit.
constexpr std::int64_t kTypeInt = 1;
// The lookup statements spell these type numbers as literals, and rows on disk carry them, so
// changing one means changing the SQL and makes existing rows read as absent or as another type.
constexpr std::int64_t kTypeFloat = 2;
constexpr std::int64_t kTypeString = 3;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
                                "type INTEGER, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";

// Each value is an index into both kSql and Connection::statements, so the order here must match
// the order of the texts below.
enum class Sql {
    JournalMode,
    SelectInt,
    SelectFloatBits,
    SelectString,
    Upsert,
    Exists,
    Delete,
    DeleteAll,
    Begin,
    Commit,
    Rollback,
    Savepoint,
    Release,
    RollbackTo,
    BeginRead,
    SelectKeys,
    SelectType,
    Count
};

// Count fixes the size: one text too many fails to compile, but one too few leaves a null pointer
// in the last slot. All of them are prepared when a connection opens, so a text that does not fit
// the table makes the open fail rather than a later call.
constexpr std::array<const char*, static_cast<std::size_t>(Sql::Count)> kSql = {
    "PRAGMA journal_mode",
    "SELECT ival FROM prefs WHERE key = ?1 AND type = 1",
    "SELECT ival FROM prefs WHERE key = ?1 AND type = 2",
    "SELECT sval FROM prefs WHERE key = ?1 AND type = 3",
    "INSERT INTO prefs(key, type, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
    "fval = excluded.fval, sval = excluded.sval",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT batch",
    "RELEASE batch",
    "ROLLBACK TO batch",
    "BEGIN",
    "SELECT key FROM prefs ORDER BY key",
    "SELECT type FROM prefs WHERE key = ?1",
};

struct DatabaseCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One open database with its cached statements (finalised before the database closes).
struct Connection {
    DatabaseHandle db;
    // Declared after db on purpose: members are destroyed in reverse order, so this is what
    // finalises the statements first.
    std::array<StatementHandle, kSql.size()> statements;

    sqlite3_stmt* Statement(Sql sql) const {
        return statements[static_cast<std::size_t>(sql)].get();
    }
};

// One run of a cached statement: binds, steps, then resets and clears the bindings.
class Query {
  public:
    // The statement is shared, not owned, so two live Query objects for the same Sql on one
    // connection would overwrite each other's bindings and position.
    Query(const Connection& connection, Sql sql) : statement_(connection.Statement(sql)) {}
    ~Query() {
        // A SELECT that stopped on a row would otherwise keep its read open. Clearing the bindings
        // also drops the pointers to caller text, which may not outlive this object.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(int index, std::string_view text) {
        // A null pointer would bind NULL, so an empty view points at a literal.
        const char* data = text.empty() ? "" : text.data();
        // SQLITE_STATIC means SQLite does not copy the bytes, so the text must stay valid until
        // this Query is destroyed. The explicit size lets keys and values contain zero bytes.
        Check(
            sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }
    Query& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Query& Bind(int index, double value) {
        Check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }
    Query& BindNull(int index) {
        Check(sqlite3_bind_null(statement_, index));
        return *this;
    }
    template <typename T> Query& BindOrNull(int index, const std::optional<T>& value) {
        return value ? Bind(index, *value) : BindNull(index);
    }
    // After a failed bind the statement is not run at all; the bind's error code is returned as if
    // the step had failed. A key that could not be bound thus never reaches the table as NULL.
    int Step() { return bindResult_ == SQLITE_OK ? sqlite3_step(statement_) : bindResult_; }
    sqlite3_stmt* Statement() const { return statement_; }

  private:
    // Keeps the first error, so binds can be chained without a check after each one.
    void Check(int result) {
        if (bindResult_ == SQLITE_OK) bindResult_ = result;
    }

    sqlite3_stmt* statement_;
    int bindResult_ = SQLITE_OK;
};

struct Store {
    // Recursive because a Batch or Snapshot holds it while the same thread goes on to call Set,
    // Get or another Batch, which lock it again.
    std::recursive_mutex mutex;
    std::unique_ptr<Connection> connection;
    // Counts live Batch and Snapshot objects together. While it is above zero, Open and Close are
    // refused, which is why the destructors may dereference connection without a check.
    int batchDepth = 0;
    // Set when a write inside a batch failed: the outermost batch then rolls back.
    bool batchFailed = false;
    // Limits the in-memory message to one per Open or Close. Open sets it too when it falls back,
    // so that Live does not log the same thing again.
    bool reportedInMemory = false;
    PlayerPrefs::OpenState openState = PlayerPrefs::OpenState::None;
    std::filesystem::path damagedCopy;
    std::function<void()> recoveryCheck;
    std::function<void(std::string_view)> changed;
};

Store& GetStore() {
    static Store store;
    return store;
}

// SQLite keeps only the message of the latest call on the connection, so this has to be read
// before another statement runs.
std::string ErrorText(const Connection& connection) {
    return sqlite3_errmsg(connection.db.get());
}

void Changed(const Store& store, std::string_view key) {
    if (store.changed) store.changed(key);
}

void Report(const Connection& connection, std::string_view what) {
    Debug::LogError("PlayerPrefs: " + std::string(what) + ": " + ErrorText(connection));
}

// Why a settings file could not be opened. Damaged: the file is not a sound store of ours
// (not a database, a damaged page, another table layout); anything else (no access, a full
// disk, another process's lock) leaves the file as it is.
struct OpenFailure {
    std::string text;
    bool damaged = false;
};

// Extended codes keep the primary code in the low byte, so SQLITE_CORRUPT_INDEX, 779, masks to 11,
// which is SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::unique_ptr<Connection> OpenConnection(const std::string& name, OpenFailure& failure) {
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    // Reads the message while connection still owns raw; the handle is closed only when
    // OpenConnection returns.
    const auto fail = [&](int code, bool damaged = false) {
        failure.text = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        failure.damaged = damaged || IsDamage(code);
        return nullptr;
    };
    const int opened =
        sqlite3_open_v2(name.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the result is checked, because SQLite usually hands back a handle even
    // when the open fails, and that handle must be closed too.
    connection->db.reset(raw);
    if (opened != SQLITE_OK) return fail(opened);
    sqlite3_extended_result_codes(raw, 1);
    // SQLite may quietly open a write-protected file read-only despite the read-write flag. The
    // failure is not marked as damage, so Open leaves the file in place and uses memory.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        failure.text = "the file cannot be written";
        return nullptr;
    }
    // Lets a statement wait up to two seconds for another process's lock before it returns
    // SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 2000);
    const bool inMemory = name == ":memory:";
    const std::string setup =
        std::string(inMemory ? "" : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; ") +
        kSchema;
    if (const int code = sqlite3_exec(raw, setup.c_str(), nullptr, nullptr, nullptr);
        code != SQLITE_OK)
        return fail(code);
    // CREATE TABLE IF NOT EXISTS accepts an existing table whatever its columns are. Preparing
    // each statement resolves the column names, so a foreign layout shows up here as SQLITE_ERROR.
    for (std::size_t i = 0; i < kSql.size(); ++i) {
        sqlite3_stmt* statement = nullptr;
        if (const int code = sqlite3_prepare_v3(raw, kSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                                &statement, nullptr);
            code != SQLITE_OK) {
            // A table of that name whose columns differ from ours.
            return fail(code, (code & 0xFF) == SQLITE_ERROR);
        }
        connection->statements[i].reset(statement);
    }
    if (inMemory) return connection;
    {
        // SQLite reports a refused switch to WAL through the mode it returns, not through an
        // error, and the exec above discards that row. The mode is therefore asked for again;
        // another mode only causes a warning.
        Query mode(*connection, Sql::JournalMode);
        const unsigned char* journal =
            mode.Step() == SQLITE_ROW ? sqlite3_column_text(mode.Statement(), 0) : nullptr;
        const bool wal =
            journal != nullptr && std::string_view(reinterpret_cast<const char*>(journal)) == "wal";
        if (!wal) Debug::LogWarning("PlayerPrefs: WAL journal unavailable for " + name);
    }
    sqlite3_stmt* check = nullptr;
    if (const int code = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
        code != SQLITE_OK)
        return fail(code);
    const StatementHandle checkHandle(check);
    // A sound database yields a single row reading "ok"; otherwise the first row describes a
    // problem, and that text goes into the failure.
    const int checked = sqlite3_step(check);
    if (checked != SQLITE_ROW) return fail(checked);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        failure.text = "damaged: " + std::string(verdict ? verdict : "no verdict");
        failure.damaged = true;
        return nullptr;
    }
    // One small write now, so a full disk shows at the start rather than as lost progress
    // later. A store another process is writing is sound: it is used, as before.
    if (const int code = sqlite3_exec(raw, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        code != SQLITE_OK && (code & 0xFF) != SQLITE_BUSY && (code & 0xFF) != SQLITE_LOCKED)
        return fail(code);
    return connection;
}

// The open connection; with nothing open, an in-memory one (reported once).
Connection& Live(Store& store) {
    // The fallback database stays in use until Open or Close drops it, so values set before Open
    // are not carried into the file.
    if (!store.connection) {
        if (!store.reportedInMemory) {
            Debug::LogError("PlayerPrefs: no settings file is open; settings are kept in memory "
                            "for this run only");
            store.reportedInMemory = true;
        }
        OpenFailure failure;
        store.connection = OpenConnection(":memory:", failure);
        if (!store.connection) {
            throw std::runtime_error("PlayerPrefs: cannot open an in-memory database: " +
                                     failure.text);
        }
    }
    return *store.connection;
}

bool Run(const Connection& connection, Sql sql) {
    Query query(connection, sql);
    return query.Step() == SQLITE_DONE;
}

// Runs one write, unless the current batch already failed. A failure is logged as
// "<action> '<key>'", or just the action when key is empty.
template <typename BindFn>
void Write(Sql sql, std::string_view action, std::string_view key, BindFn bind) {
    // The lock is taken here even inside a batch, and it covers the step, the error report and the
    // observer call, so no other thread can change the error text in between.
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const Connection& connection = Live(store);
    // Some errors, such as a full disk, can make SQLite end the transaction by itself. A later
    // write would then commit on its own, outside the batch that is meant to fail as a whole.
    if (store.batchDepth > 0 && store.batchFailed) return;
    Query query(connection, sql);
    bind(query);
    if (query.Step() != SQLITE_DONE) {
        Report(connection, key.empty() ? std::string(action)
                                       : std::string(action) + " '" + std::string(key) + "'");
        if (store.batchDepth > 0) store.batchFailed = true;
    }
    Changed(store, key);
}

void Upsert(std::string_view key, std::int64_t type, std::optional<std::int64_t> intValue,
            std::optional<double> floatValue, std::optional<std::string_view> text) {
    Write(Sql::Upsert, "cannot write", key, [&](Query& query) {
        query.Bind(1, key)
            .Bind(2, type)
            .BindOrNull(3, intValue)
            .BindOrNull(4, floatValue)
            .BindOrNull(5, text);
    });
}

// Runs a one-column lookup of key; returns whether a row came back and hands it to read.
template <typename ReadFn> bool Lookup(Sql sql, std::string_view key, ReadFn read) {
    // A missing key steps straight to SQLITE_DONE and gives false without a log entry. False also
    // results when read rejects the row's content, so callers keep their default in both cases.
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const Connection& connection = Live(store);
    Query query(connection, sql);
    query.Bind(1, key);
    const int result = query.Step();
    if (result == SQLITE_ROW) return read(query.Statement());
    if (result != SQLITE_DONE) Report(connection, "cannot read '" + std::string(key) + "'");
    return false;
}

// Appends to the full name instead of replacing the extension: "settings.db" with "-wal" gives
// "settings.db-wal", the name SQLite uses for its journal.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// Whether file is there with no bytes; a missing one counts as empty when missingIsEmpty.
bool IsEmptyFile(const std::filesystem::path& file, bool missingIsEmpty = false) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? missingIsEmpty && !std::filesystem::exists(file, ec) : size == 0;
}

} // namespace

// The outermost batch uses BEGIN IMMEDIATE, which takes the write lock at once, so waiting for
// another process happens here and not at the first write. Deeper ones, including a Batch inside a
// Snapshot, open a savepoint.
PlayerPrefs::Batch::Batch()
    : lock_(GetStore().mutex), uncaughtAtStart_(std::uncaught_exceptions()) {
    Store& store = GetStore();
    const Connection& connection = Live(store);
    // Raised before anything can return early, so the decrement in the destructor matches even
    // when the batch could not start. If Live throws, the count is untouched and lock_ releases
    // the mutex.
    ++store.batchDepth;
    if (store.batchFailed) return;
    if (!Run(connection, store.batchDepth == 1 ? Sql::Begin : Sql::Savepoint)) {
        Report(connection, "cannot start a batch");
        store.batchFailed = true;
    }
}

PlayerPrefs::Batch::~Batch() {
    Store& store = GetStore();
    const Connection& connection = *store.connection;
    // Compares counts instead of testing for any exception, because a batch may be created by a
    // destructor that already runs during unwinding. With 1 at the start and 1 at the end it
    // commits; with 0 and then 1 it rolls back.
    const bool unwinding = std::uncaught_exceptions() > uncaughtAtStart_;
    --store.batchDepth;
    if (store.batchDepth > 0) {
        // After a failure there may be no savepoint left to end; the outermost batch rolls
        // everything back.
        if (store.batchFailed) return;
        if (unwinding) Changed(store, "");
        // ROLLBACK TO undoes the writes but leaves the savepoint on the stack, so RELEASE follows
        // in both cases. The savepoints share one name, and SQLite picks the innermost match.
        if ((unwinding && !Run(connection, Sql::RollbackTo)) || !Run(connection, Sql::Release)) {
            Report(connection, "cannot end an inner batch");
            store.batchFailed = true;
        }
        return;
    }
    if (!store.batchFailed && !unwinding) {
        if (Run(connection, Sql::Commit)) return;
        Report(connection, "cannot commit a batch; its writes are rolled back");
    } else if (store.batchFailed) {
        Debug::LogError("PlayerPrefs: the batch failed and is rolled back");
    }
    store.batchFailed = false;
    // Autocommit is off only while a transaction is open. A commit refused as busy leaves one
    // open, whereas a failed BEGIN, or an error after which SQLite rolled back by itself, leaves
    // none, and ROLLBACK would then fail.
    if (sqlite3_get_autocommit(connection.db.get()) == 0 && !Run(connection, Sql::Rollback)) {
        Report(connection, "cannot roll back a batch");
    }
    Changed(store, "");
}

PlayerPrefs::Snapshot::Snapshot() : lock_(GetStore().mutex) {
    Store& store = GetStore();
    const Connection& connection = Live(store);
    ownsTransaction_ = store.batchDepth == 0;
    // Counted like a batch, so a Batch made inside opens a savepoint instead of a second BEGIN,
    // which SQLite would refuse. An inner Snapshot only holds the lock and the count.
    ++store.batchDepth;
    // A plain BEGIN takes no lock; the state seen is fixed by the first read after it. If it
    // fails, the reads still work but each stands alone.
    if (ownsTransaction_ && !Run(connection, Sql::BeginRead)) {
        Report(connection, "cannot start a read");
        ownsTransaction_ = false;
    }
}

PlayerPrefs::Snapshot::~Snapshot() {
    Store& store = GetStore();
    const Connection& connection = *store.connection;
    --store.batchDepth;
    if (!ownsTransaction_) return;
    store.batchFailed = false;
    if (sqlite3_get_autocommit(connection.db.get()) == 0 && !Run(connection, Sql::Commit) &&
        !Run(connection, Sql::Rollback))
        Report(connection, "cannot end a read");
}

// A 0-byte file goes to Recover first, unless its -wal file has bytes, since the content may still
// be there. If that recovery fails, the ordinary open is still tried.
void PlayerPrefs::Open(const std::filesystem::path& file) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    if (store.batchDepth > 0) {
        Debug::LogError("PlayerPrefs: Open inside a batch is ignored");
        return;
    }
    // The old connection is closed before the new file is looked at, so reopening the same path
    // never meets its own handle or locks.
    store.connection.reset();
    store.reportedInMemory = false;
    store.damagedCopy.clear();
    Changed(store, "");
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // SQLite takes a 0-byte file for a new database; a store once written never is one.
    if (IsEmptyFile(file) && IsEmptyFile(WithSuffix(file, "-wal"), true) &&
        Recover(file, "the file is empty"))
        return;
    OpenFailure failure;
    store.connection = OpenConnection(file.string(), failure);
    if (store.connection) {
        store.openState = OpenState::Opened;
        return;
    }
    store.connection.reset();
    if (failure.damaged && Recover(file, failure.text)) return;
    Debug::LogError("PlayerPrefs: cannot open " + file.string() + ": " + failure.text +
                    "; settings are kept in memory for this run only");
    store.reportedInMemory = true;
    store.openState = OpenState::InMemory;
}

// Open calls this with the lock held, no connection and no batch running. False leaves the choice
// of a fallback to Open.
bool PlayerPrefs::Recover(const std::filesystem::path& file, const std::string& damage) {
    Store& store = GetStore();
    std::string error;
    // The damaged file must be out of the way first, because the fresh store is created under the
    // same name.
    const auto aside = SettingsSalvage::MoveAside(file, error);
    if (!aside) {
        Debug::LogError("PlayerPrefs: " + file.string() + " is damaged (" + damage +
                        ") and cannot be moved aside: " + error);
        return false;
    }
    OpenFailure failure;
    store.connection = OpenConnection(file.string(), failure);
    if (!store.connection) {
        Debug::LogError("PlayerPrefs: cannot start a fresh " + file.string() + ": " + failure.text);
        return false;
    }
    const std::vector<SettingsSalvage::Row> rows = SettingsSalvage::ReadableRows(*aside);
    {
        // The inner block ends the batch before success is recorded. An exception from the
        // recovery check rolls the carried rows back and leaves openState unset by this function.
        // The check can use PlayerPrefs here because it runs on the thread that holds the
        // recursive lock.
        Batch batch;
        for (const SettingsSalvage::Row& row : rows) {
            const std::optional<std::string_view> text =
                row.text ? std::optional<std::string_view>(*row.text) : std::nullopt;
            // Copies the columns as they were stored, so a float keeps its exact bits. If a key
            // occurs twice among the rows, the later one wins.
            Upsert(row.key, row.type, row.intValue, row.floatValue, text);
        }
        if (store.recoveryCheck) store.recoveryCheck();
    }
    store.openState = OpenState::Recovered;
    store.damagedCopy = *aside;
    Debug::LogError("PlayerPrefs: " + file.string() + " was damaged (" + damage +
                    "); it is kept as " + aside->string() + " and the " +
                    std::to_string(rows.size()) + " rows that could be read were carried over");
    return true;
}

PlayerPrefs::OpenState PlayerPrefs::openState() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    return store.openState;
}

std::filesystem::path PlayerPrefs::damagedCopy() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    return store.damagedCopy;
}

// Has to be set before the Open whose recovery it should inspect. It survives Close, and an empty
// function turns it off.
void PlayerPrefs::SetRecoveryCheck(std::function<void()> check) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.recoveryCheck = std::move(check);
}

void PlayerPrefs::Close() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    if (store.batchDepth > 0) {
        Debug::LogError("PlayerPrefs: Close inside a batch is ignored");
        return;
    }
    // Drops in-memory values as well. A later Get or Set starts a new, empty in-memory store and
    // logs that again, while the observer and the recovery check stay installed.
    store.connection.reset();
    store.reportedInMemory = false;
    store.openState = OpenState::None;
    store.damagedCopy.clear();
    Changed(store, "");
}

void PlayerPrefs::SetChangeObserver(std::function<void(std::string_view key)> observer) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.changed = std::move(observer);
}

// The upsert replaces all value columns, so storing an int over a string clears the old text.
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Upsert(key, kTypeInt, value, std::nullopt, std::nullopt);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // The bits are widened as unsigned, so ival is never negative: 1.0f is stored as 1065353216
    // and -0.0f as 2147483648.
    Upsert(key, kTypeFloat, std::bit_cast<std::uint32_t>(value), value, std::nullopt);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Upsert(key, kTypeString, std::nullopt, std::nullopt, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int value = defaultValue;
    Lookup(Sql::SelectInt, key, [&](sqlite3_stmt* row) {
        // SQLite columns accept values of other types, and reading NULL or text as an integer
        // would quietly give 0 or a partial number. Such a row yields the default instead.
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return false;
        const std::int64_t stored = sqlite3_column_int64(row, 0);
        // A stored 3000000000 does not fit a 32-bit int, so the default is returned rather than a
        // wrapped value.
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
            return false;
        }
        value = static_cast<int>(stored);
        return true;
    });
    return value;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float value = defaultValue;
    Lookup(Sql::SelectFloatBits, key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return false;
        const std::int64_t bits = sqlite3_column_int64(row, 0);
        // Only 0 to 4294967295 can be a float's bit pattern; anything else would lose its upper
        // bits in the cast.
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return false;
        value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        return true;
    });
    return value;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    Lookup(Sql::SelectString, key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) return false;
        // The text is fetched before its length, since fetching may convert the value and change
        // the byte count. Using the length instead of a terminator keeps embedded zero bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        return true;
    });
    return value;
}

// Ignores the type, so this can be true for a key whose GetInt still returns the default because a
// string is stored there.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Lookup(Sql::Exists, key, [](sqlite3_stmt*) { return true; });
}

std::vector<std::string> PlayerPrefs::Keys() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const Connection& connection = Live(store);
    Query query(connection, Sql::SelectKeys);
    std::vector<std::string> keys;
    int result = SQLITE_ROW;
    while ((result = query.Step()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.Statement(), 0));
        if (text)
            keys.emplace_back(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(query.Statement(), 0)));
    }
    // After an error the keys read so far are still returned, so a logged failure can come with a
    // partial list.
    if (result != SQLITE_DONE) Report(connection, "cannot list the keys");
    return keys;
}

PlayerPrefs::Type PlayerPrefs::TypeOf(std::string_view key) {
    Type type = Type::None;
    Lookup(Sql::SelectType, key, [&](sqlite3_stmt* row) {
        switch (sqlite3_column_int64(row, 0)) {
        case kTypeInt:
            type = Type::Int;
            break;
        case kTypeFloat:
            type = Type::Float;
            break;
        case kTypeString:
            type = Type::String;
            break;
        // A row with an unknown type number reads as None, although HasKey finds it.
        default:
            break;
        }
        return true;
    });
    return type;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    // Deleting a missing key still ends in SQLITE_DONE, so it counts as success and the observer
    // is called.
    Write(Sql::Delete, "cannot delete", key, [&](Query& query) { query.Bind(1, key); });
}

void PlayerPrefs::DeleteAll() {
    // The empty key leaves the quoted name out of an error message and tells the observer that any
    // value may have changed.
    Write(Sql::DeleteAll, "cannot delete all settings", "", [](Query&) {});
}

} // namespace engine
