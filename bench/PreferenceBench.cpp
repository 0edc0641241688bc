// PreferenceStore writes and reads against raw SQLite statements with the store's settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "BenchSupport.h"

namespace {

// Four benchmarks time single writes and reads of integer preferences, two through PreferenceStore
// and two through prepared SQLite statements in RawDatabase. All cycle through the same keys and
// use a database file in a scratch folder, so file costs are included. The read benchmarks fill
// every key before timing, so each lookup finds a row.
constexpr int kKeys = 100;

// Built before the timing loops, so making the strings, "level0.best" to "level99.best", is not
// measured.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("level" + std::to_string(i) + ".best");
    return keys;
}

void BM_PreferenceStoreWrite(benchmark::State& state) {
    const support::ScratchFolder folder("arcade-bench-prefs-store-write");
    const auto keys = Keys();
    engine::PreferenceStore store(folder / "progress.sqlite");
    int i = 0;
    for (auto _ : state) {
        // Iteration 100 returns to the first key with the value 100 in place of 0, so from then on
        // each write replaces a row with a different value.
        store.SetInt(keys[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
}
BENCHMARK(BM_PreferenceStoreWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreRead(benchmark::State& state) {
    const support::ScratchFolder folder("arcade-bench-prefs-store-read");
    const auto keys = Keys();
    engine::PreferenceStore store(folder / "progress.sqlite");
    // Untimed, and it covers exactly the keys the loop below asks for.
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[static_cast<std::size_t>(i)], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[static_cast<std::size_t>(i % kKeys)]));
        ++i;
    }
}
BENCHMARK(BM_PreferenceStoreRead)->Unit(benchmark::kMicrosecond);

// The store's file settings (see PreferenceStore.cpp): write-ahead log, full sync per commit.
struct RawDatabase {
    // All three handles are owned here and released by the destructor.
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;

    // The table has to exist before the statements are prepared, because SQLite compiles them
    // against the schema. CREATE TABLE has no IF NOT EXISTS, so the file must be a new one.
    explicit RawDatabase(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &select,
                           nullptr);
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~RawDatabase() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    // A copy would finalize the same statements and close the same connection twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // SQLITE_STATIC means SQLite does not copy the key, so it must stay alive through the step. No
    // transaction is opened, so every write commits by itself and pays for its own sync.
    void Write(const std::string& key, int value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    // Returns 0 for an absent key. The column is read before the reset, which ends the current
    // row.
    int Read(const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
        sqlite3_reset(select);
        return value;
    }
};

void BM_RawSqliteWrite(benchmark::State& state) {
    const support::ScratchFolder folder("arcade-bench-prefs-raw-write");
    const auto keys = Keys();
    RawDatabase database(folder / "raw.sqlite");
    int i = 0;
    for (auto _ : state) {
        database.Write(keys[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
}
BENCHMARK(BM_RawSqliteWrite)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteRead(benchmark::State& state) {
    const support::ScratchFolder folder("arcade-bench-prefs-raw-read");
    const auto keys = Keys();
    RawDatabase database(folder / "raw.sqlite");
    for (int i = 0; i < kKeys; ++i) database.Write(keys[static_cast<std::size_t>(i)], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(database.Read(keys[static_cast<std::size_t>(i % kKeys)]));
        ++i;
    }
}
BENCHMARK(BM_RawSqliteRead)->Unit(benchmark::kMicrosecond);

}  // namespace
