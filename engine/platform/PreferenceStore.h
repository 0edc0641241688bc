#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct sqlite3_stmt;

namespace engine {

// A store holds a few dozen keys in a few pages; a file this large is something else.
inline constexpr std::uintmax_t kMaxStoreBytes = 64u << 20;

namespace detail {
struct PreferenceConnection;
}  // namespace detail

// Small typed key/value store for settings and progress, kept in one SQLite file.
// Every write is committed on its own, so anything set before a crash is still there on the
// next launch. Not thread-safe: use one store per thread or guard it externally.
class PreferenceStore {
public:
    using Notice = std::function<void(const std::string&)>;
    // Opens or creates the store. ":memory:" gives an in-memory store for tests. Only a regular
    // file or a new one is opened: anything else keeps the preferences in memory.
    // `notice` receives one clear human-readable line for anything the player should know
    // (file moved aside, store could not be opened so progress will not be saved, a write that
    // could not be saved).
    explicit PreferenceStore(const std::string& path, Notice notice = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads of the other numeric type convert (floats truncate toward zero; a float with no
    // int equivalent gives the default). Text never converts to or from numbers.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    // NaN has no stored form in SQLite, so SetFloat with NaN leaves the key unchanged.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;  // a value of any type
    void DeleteAll();
    // Every key with its value: ints as JSON integers, floats as JSON floats, text as strings.
    nlohmann::json Dump() const;
    // Whether writes reach a file (false for ":memory:" and after falling back to memory).
    bool IsPersistent() const;
    const std::string& Path() const;
    // $XDG_DATA_HOME/pocket-arcade/progress.sqlite, else
    // $HOME/.local/share/pocket-arcade/progress.sqlite
    static std::string DefaultPath();

private:
    // Upserts `key`; `bindValue` binds the value as parameter 2 and returns an SQLite code.
    void Upsert(const std::string& key, const std::function<int(sqlite3_stmt*)>& bindValue);
    void ReportWrite(int result, const std::string& what);
    void Tell(const std::string& line) const;

    std::string storePath;
    Notice onNotice;
    std::unique_ptr<detail::PreferenceConnection> connection;
    bool persistent = false;
    // One notice per run of failing writes, not one per write.
    bool writeFailureReported = false;
};

}  // namespace engine
