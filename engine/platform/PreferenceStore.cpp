#include "engine/platform/PreferenceStore.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace detail {

struct PreferenceConnection {
    struct DatabaseCloser {
        void operator()(sqlite3* database) const { sqlite3_close(database); }
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Declared first so it is closed only after every statement is finalized.
    Database database;
    Statement select;
    Statement selectAll;
    Statement upsert;
    Statement deleteAll;
};

}  // namespace detail

namespace {

namespace fs = std::filesystem;
using Connection = detail::PreferenceConnection;
using Database = Connection::Database;
using Statement = Connection::Statement;
using StoredValue = std::variant<std::int64_t, double, std::string>;

constexpr const char* kMemoryPath = ":memory:";
// Another running copy of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, "
    // No declared type, so SQLite keeps each value's own storage class; that is what tells
    // ints, floats and text apart.
    "value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text')))";

struct Column {
    std::string name;
    std::string type;
    int notNull = 0;
    int primaryKey = 0;
    bool operator==(const Column&) const = default;
};

const std::vector<Column> kExpectedColumns = {
    {"key", "TEXT", 1, 1},
    {"value", "", 1, 0},
};

enum class Failure {
    NotAStore,    // the file exists but holds something else: move it aside
    Unavailable,  // the location cannot hold a store at all: keep preferences in memory
};

// Thrown only while opening and always caught by the constructor.
class OpenFailure : public std::runtime_error {
public:
    OpenFailure(Failure kind, const std::string& reason) : std::runtime_error(reason), kind(kind) {}
    Failure kind;
};

[[noreturn]] void Fail(sqlite3* database, int result) {
    const int primary = result & 0xff;
    const bool notAStore = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    throw OpenFailure(notAStore ? Failure::NotAStore : Failure::Unavailable,
                      sqlite3_errmsg(database));
}

Statement Prepare(sqlite3* database, const char* sql, unsigned int flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(database, sql, -1, flags, &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) Fail(database, result);
    return statement;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

StoredValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default:  // the table's CHECK leaves text as the only other kind
            return ColumnText(statement, column);
    }
}

// Runs `sql` to completion; gives the first column of the first row, if there was one.
std::optional<std::string> Query(sqlite3* database, const char* sql) {
    const Statement statement = Prepare(database, sql);
    std::optional<std::string> first;
    for (;;) {
        const int result = sqlite3_step(statement.get());
        if (result == SQLITE_DONE) return first;
        if (result != SQLITE_ROW) Fail(database, result);
        if (!first) first = ColumnText(statement.get(), 0);
    }
}

// An empty database is acceptable too: the table is created afterwards.
bool HasOurLayout(sqlite3* database) {
    if (Query(database, "SELECT count(*) FROM sqlite_master") == "0") return true;
    const Statement statement = Prepare(database,
                                        "SELECT name, type, \"notnull\", pk "
                                        "FROM pragma_table_info('preferences') ORDER BY cid");
    std::vector<Column> columns;
    for (;;) {
        const int result = sqlite3_step(statement.get());
        if (result == SQLITE_DONE) break;
        if (result != SQLITE_ROW) Fail(database, result);
        columns.push_back({ColumnText(statement.get(), 0), ColumnText(statement.get(), 1),
                           sqlite3_column_int(statement.get(), 2),
                           sqlite3_column_int(statement.get(), 3)});
    }
    return columns == kExpectedColumns;
}

std::unique_ptr<Connection> Finish(Database database) {
    sqlite3* raw = database.get();
    Query(raw, kCreateTable);
    auto connection = std::make_unique<Connection>();
    connection->database = std::move(database);
    connection->select =
        Prepare(raw, "SELECT value FROM preferences WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    connection->selectAll =
        Prepare(raw, "SELECT key, value FROM preferences ORDER BY key", SQLITE_PREPARE_PERSISTENT);
    connection->upsert = Prepare(raw,
                                 "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 SQLITE_PREPARE_PERSISTENT);
    connection->deleteAll = Prepare(raw, "DELETE FROM preferences", SQLITE_PREPARE_PERSISTENT);
    return connection;
}

std::unique_ptr<Connection> OpenFile(const std::string& path) {
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) {
            throw OpenFailure(Failure::Unavailable, fmt::format("cannot create folder {}: {}",
                                                                parent.string(), error.message()));
        }
    }
    // SQLite would only say "unable to open database file".
    if (fs::is_directory(path, error)) {
        throw OpenFailure(Failure::Unavailable, "the path is a folder, not a file");
    }
    // SQLite would open a device and make its journal beside it.
    if (fs::exists(path, error) && !fs::is_regular_file(path, error)) {
        throw OpenFailure(Failure::Unavailable, "it is not a regular file");
    }
    const std::string folder = parent.empty() ? "." : parent.string();
    if (!fs::exists(path, error) && access(folder.c_str(), W_OK) != 0) {
        throw OpenFailure(Failure::Unavailable,
                          fmt::format("cannot create it in {}: {}", folder, std::strerror(errno)));
    }

    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
        nullptr);
    Database database(raw);
    if (opened != SQLITE_OK) Fail(raw, opened);
    // SQLite quietly opens an unwritable file read-only; every save would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        throw OpenFailure(Failure::Unavailable, "the file is read-only");
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint into it or delete its
    // -wal: a file we move aside keeps its bytes and its log. Validation also runs before the
    // journal mode changes for the same reason.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const std::optional<std::string> check = Query(raw, "PRAGMA quick_check");
    if (check != "ok") {
        throw OpenFailure(Failure::NotAStore,
                          fmt::format("integrity check failed: {}", check.value_or("no result")));
    }
    if (!HasOurLayout(raw)) {
        throw OpenFailure(Failure::NotAStore, "it holds a different table layout");
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (Query(raw, "PRAGMA journal_mode = WAL") != "wal") {
        throw OpenFailure(Failure::Unavailable, "write-ahead logging is not supported there");
    }
    // Each commit reaches the disk before the write returns, so saved progress outlives a
    // crash or power cut, not just the process being killed.
    Query(raw, "PRAGMA synchronous = FULL");
    return Finish(std::move(database));
}

std::unique_ptr<Connection> OpenMemory() {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        kMemoryPath, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
        nullptr);
    Database database(raw);
    // Only fails when memory is exhausted, which nothing here can work around.
    if (opened != SQLITE_OK) {
        throw std::runtime_error(
            fmt::format("cannot create in-memory preferences: {}", sqlite3_errmsg(raw)));
    }
    return Finish(std::move(database));
}

// Renames the file (and any SQLite side files) to a name that nothing else uses; the copy is
// kept so the player's data can still be recovered by hand.
std::string MoveAside(const std::string& path) {
    const std::string stem =
        fmt::format("{}.broken-{:%Y%m%dT%H%M%S}", path, fmt::gmtime(std::time(nullptr)));
    std::string target = stem;
    std::error_code error;
    // Never replace an earlier broken copy, e.g. one moved aside within the same second.
    for (int attempt = 2; fs::exists(target, error); ++attempt) {
        target = fmt::format("{}-{}", stem, attempt);
    }
    // A stale -wal or -journal left behind would be replayed into the fresh store.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, target + suffix, error);
        if (error) {
            throw OpenFailure(Failure::Unavailable,
                              fmt::format("cannot move {} aside: {}", from, error.message()));
        }
    }
    return target;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static is safe: the string outlives the statement use, and bindings are cleared after.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Leaves a shared prepared statement ready for its next use however this one ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// "file:" URI of a path, so SQLite takes the query options and reads the path as given.
std::string FileUri(const std::string& path, const char* options) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + options;
}

// Copies the rows of a store that cannot be written into `into`, so the player keeps the
// progress saved there for this run. A WAL store in a folder that cannot be written opens
// read-only only as immutable (no shared-memory file can be made there). False when the file
// cannot be read as our store.
bool CopySavedProgress(const std::string& path, Connection& into) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(FileUri(path, options).c_str(), &raw,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Database source(raw);
        if (opened != SQLITE_OK) continue;
        try {
            if (Query(raw, "PRAGMA quick_check") != "ok" || !HasOurLayout(raw)) return false;
            const Statement rows = Prepare(raw, "SELECT key, value FROM preferences");
            int result;
            while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
                sqlite3_stmt* upsert = into.upsert.get();
                const StatementUse use(upsert);
                sqlite3_bind_value(upsert, 1, sqlite3_column_value(rows.get(), 0));
                sqlite3_bind_value(upsert, 2, sqlite3_column_value(rows.get(), 1));
                const int written = sqlite3_step(upsert);
                if (written != SQLITE_DONE) Fail(into.database.get(), written);
            }
            if (result != SQLITE_DONE) Fail(raw, result);
            return true;
        } catch (const OpenFailure&) {
            // This way of reading failed; the next one may not.
        }
    }
    return false;
}

// Read errors (a lock held past the timeout, a failing disk) fall back to the default.
std::optional<StoredValue> Lookup(sqlite3_stmt* select, const std::string& key) {
    const StatementUse use(select);
    if (BindText(select, 1, key) != SQLITE_OK || sqlite3_step(select) != SQLITE_ROW) {
        return std::nullopt;
    }
    return ColumnValue(select, 0);
}

template <typename Number>
bool FitsInt(Number value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

PreferenceStore::PreferenceStore(const std::string& path, Notice notice)
    : storePath(path), onNotice(std::move(notice)) {
    if (path == kMemoryPath) {
        connection = OpenMemory();
        return;
    }
    try {
        try {
            connection = OpenFile(path);
        } catch (const OpenFailure& failure) {
            if (failure.kind != Failure::NotAStore) throw;
            const std::string moved = MoveAside(path);
            Tell(fmt::format(
                "Preferences file {} could not be read ({}); moved it to {} and started fresh.",
                path, failure.what(), moved));
            connection = OpenFile(path);
        }
        persistent = true;
    } catch (const OpenFailure& failure) {
        connection = OpenMemory();
        if (CopySavedProgress(path, *connection)) {
            Tell(
                fmt::format("Cannot save to preferences file {} ({}); playing on with the progress "
                            "saved there, but progress will not be saved.",
                            path, failure.what()));
        } else {
            Tell(fmt::format("Cannot use preferences file {} ({}); progress will not be saved.",
                             path, failure.what()));
        }
    }
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const std::optional<StoredValue> stored = Lookup(connection->select.get(), key);
    if (!stored) return defaultValue;
    if (const auto* integer = std::get_if<std::int64_t>(&*stored)) {
        return FitsInt(*integer) ? static_cast<int>(*integer) : defaultValue;
    }
    if (const auto* real = std::get_if<double>(&*stored)) {
        // NaN and infinities fail the range check too.
        const double truncated = std::trunc(*real);
        return FitsInt(truncated) ? static_cast<int>(truncated) : defaultValue;
    }
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const std::optional<StoredValue> stored = Lookup(connection->select.get(), key);
    if (!stored) return defaultValue;
    if (const auto* integer = std::get_if<std::int64_t>(&*stored)) {
        return static_cast<float>(*integer);
    }
    if (const auto* real = std::get_if<double>(&*stored)) return static_cast<float>(*real);
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    const std::optional<StoredValue> stored = Lookup(connection->select.get(), key);
    if (stored) {
        if (const auto* text = std::get_if<std::string>(&*stored)) return *text;
    }
    return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Upsert(key, [value](sqlite3_stmt* statement) { return sqlite3_bind_int(statement, 2, value); });
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // SQLite would turn NaN into NULL, which is not a value of any of our types.
    if (std::isnan(value)) return;
    Upsert(key, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_double(statement, 2, static_cast<double>(value));
    });
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Upsert(key, [&value](sqlite3_stmt* statement) { return BindText(statement, 2, value); });
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return Lookup(connection->select.get(), key).has_value();
}

void PreferenceStore::DeleteAll() {
    sqlite3_stmt* statement = connection->deleteAll.get();
    const StatementUse use(statement);
    ReportWrite(sqlite3_step(statement), "the cleared preferences");
}

nlohmann::json PreferenceStore::Dump() const {
    nlohmann::json result = nlohmann::json::object();
    sqlite3_stmt* statement = connection->selectAll.get();
    const StatementUse use(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::visit([&](const auto& value) { result[ColumnText(statement, 0)] = value; },
                   ColumnValue(statement, 1));
    }
    return result;
}

bool PreferenceStore::IsPersistent() const {
    return persistent;
}

const std::string& PreferenceStore::Path() const {
    return storePath;
}

std::string PreferenceStore::DefaultPath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    }
    // With neither set, a path relative to the working directory still saves somewhere.
    return (base / "pocket-arcade" / "progress.sqlite").string();
}

void PreferenceStore::Upsert(const std::string& key,
                             const std::function<int(sqlite3_stmt*)>& bindValue) {
    sqlite3_stmt* statement = connection->upsert.get();
    const StatementUse use(statement);
    int result = BindText(statement, 1, key);
    if (result == SQLITE_OK) result = bindValue(statement);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    ReportWrite(result, fmt::format("preference \"{}\"", key));
}

void PreferenceStore::ReportWrite(int result, const std::string& what) {
    if (result == SQLITE_DONE) {
        writeFailureReported = false;
        return;
    }
    if (writeFailureReported) return;
    writeFailureReported = true;
    Tell(fmt::format("Could not save {} ({}); progress may not be saved.", what,
                     sqlite3_errmsg(connection->database.get())));
}

void PreferenceStore::Tell(const std::string& line) const {
    if (onNotice) onNotice(line);
}

}  // namespace engine
