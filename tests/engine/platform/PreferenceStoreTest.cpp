/*
 * Exercises a key-value store kept in SQLite: typed reads and writes, survival across reopening,
 * and what happens when its file is damaged or cannot be used. A variant and a few helpers turn
 * each table row into the matching typed call, so one test body serves ints, floats and text.
 * Tests of plain value rules run on ":memory:", while those about files use a fixture with a
 * scratch folder and a list of the notices given. Raw SQLite calls and byte writes prepare and
 * inspect files without going through the store. Two outcomes are kept apart: a regular file that
 * is no usable store is moved aside and replaced, whereas a path that cannot hold a store leaves
 * the data in memory with a notice.
 */
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "support/CaseName.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/StoreFiles.h"
#include "support/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::BrokenCopies;
using testing_support::Contains;
using testing_support::ReadText;

// One stored value; the alternative picks which typed Set/Get is used.
using Value = std::variant<int, float, std::string>;

// Text is the fallback branch, so a fourth alternative added to Value would make std::get throw
// here and in Read until both handle it.
void Store(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const int* integer = std::get_if<int>(&value)) {
        store.SetInt(key, *integer);
    } else if (const float* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Reads `key` with the getter matching the type of `defaultValue`.
Value Read(const PreferenceStore& store, const std::string& key, const Value& defaultValue) {
    if (const int* integer = std::get_if<int>(&defaultValue)) {
        return store.GetInt(key, *integer);
    }
    if (const float* real = std::get_if<float>(&defaultValue)) {
        return store.GetFloat(key, *real);
    }
    return store.GetString(key, std::get<std::string>(defaultValue));
}

// The JSON type follows the alternative held: an int becomes an integer, a float a real number
// even when it is whole, and text a string. ExpectSameJson relies on that difference.
nlohmann::json ToJson(const Value& value) {
    return std::visit([](const auto& alternative) { return nlohmann::json(alternative); }, value);
}

// nlohmann::json compares 40 and 40.0 as equal, so the JSON type is checked separately.
void ExpectSameJson(const nlohmann::json& actual, const nlohmann::json& expected) {
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual.type(), expected.type()) << actual.dump() << " vs " << expected.dump();
}

void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff offset = 0) {
    // Opening with in and out together keeps the existing bytes but fails when there is no file,
    // so an empty one is made first. That lets a patch at an offset change part of a database and
    // leave the rest as it was.
    if (!fs::exists(path)) std::ofstream(path, std::ios::binary).flush();
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A failed ASSERT_EQ returns from this helper only; the calling test is marked as failed but goes
// on.
void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    // The error text belongs to the connection, so it has to be read before the close below.
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// Opened read-only so that looking at the file cannot create or change it. WAL mode is recorded in
// the database file, which is why a separate connection can see it. The result is empty when the
// query gives no row.
std::string JournalMode(const fs::path& path) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA journal_mode", -1, &statement, nullptr);
    std::string mode;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // Copied into a string here because SQLite's text pointer ends with the statement, which
        // is finalized next.
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return mode;
}

// Fixed width with the largest unit first: eight digits, a T and six digits, 15 characters in all.
// Comparing two stamps as strings therefore compares their times.
std::string UtcStamp(std::time_t time) {
    return fmt::format("{:%Y%m%dT%H%M%S}", fmt::gmtime(time));
}

// A private directory per test, removed afterwards; notices are collected for inspection.
class PreferenceStoreFileTest : public testing::Test {
protected:
    // The callback captures the fixture, so a store given it must not outlive the test; the stores
    // here are locals of the test bodies.
    PreferenceStore::Notice Collect() {
        return [this](const std::string& line) { notices.push_back(line); };
    }

    support::ScratchFolder scratch{"pocket-arcade-prefs"};
    // Refers into `scratch` and so must be declared after it, as members are initialised in the
    // order of their declaration.
    const fs::path& directory = scratch.path();
    std::vector<std::string> notices;
};

struct ReadCase {
    const char* name;
    std::optional<Value> stored;  // nothing stored when empty
    Value defaultValue;           // also selects the getter
    Value expected;
};

// Needs no folder, since its stores live in memory.
class PreferenceStoreReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(PreferenceStoreReadTest, ReadsStoredValueOrDefault) {
    const ReadCase& c = GetParam();
    PreferenceStore store(":memory:");
    if (c.stored) Store(store, "entry", *c.stored);
    // Presence does not depend on the getter: in the row NumericTextAsInt the key exists, and yet
    // GetInt gives the default of 5.
    EXPECT_EQ(store.HasKey("entry"), c.stored.has_value());
    EXPECT_EQ(Read(store, "entry", c.defaultValue), c.expected);
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Between numbers the fraction is cut off, so 86.7 reads as 86 and -3.9 as -3, not -4. A float
// beyond the int range gives the default, because converting it in C++ would be undefined: 1e20 is
// far above the largest int, 2147483647. The defaults differ from the stored values, so a default
// returned by mistake shows up.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreReadTest,
    testing::Values(
        // Same type in and out.
        ReadCase{"Int", 42, 0, 42}, ReadCase{"IntMin", kIntMin, 0, kIntMin},
        ReadCase{"IntMax", kIntMax, 0, kIntMax}, ReadCase{"Float", 86.7f, 0.0f, 86.7f},
        ReadCase{"Text", std::string("Ada"), std::string(), std::string("Ada")},
        ReadCase{"EmptyTextIsAValue", std::string(), std::string("none"), std::string()},
        // Missing keys.
        ReadCase{"MissingInt", std::nullopt, 7, 7},
        ReadCase{"MissingFloat", std::nullopt, 1.5f, 1.5f},
        ReadCase{"MissingText", std::nullopt, std::string("none"), std::string("none")},
        // The other numeric type converts.
        ReadCase{"FloatAsIntTruncates", 86.7f, -1, 86},
        ReadCase{"NegativeFloatAsIntTruncatesTowardZero", -3.9f, -1, -3},
        ReadCase{"IntAsFloat", 40, -1.0f, 40.0f}, ReadCase{"NegativeIntAsFloat", -7, 0.0f, -7.0f},
        ReadCase{"FloatBeyondIntRangeAsIntGivesDefault", 1e20f, -1, -1},
        ReadCase{"InfinityAsIntGivesDefault", kInfinity, -1, -1},
        // Text and numbers never convert.
        ReadCase{"NumericTextAsInt", std::string("7"), 5, 5},
        ReadCase{"NumericTextAsFloat", std::string("2.5"), 1.0f, 1.0f},
        ReadCase{"IntAsText", 7, std::string("none"), std::string("none")},
        ReadCase{"FloatAsText", 1.5f, std::string("none"), std::string("none")}),
    testing_support::CaseName());

struct OverwriteCase {
    const char* name;
    Value first;
    Value second;
};

class PreferenceStoreOverwriteTest : public testing::TestWithParam<OverwriteCase> {};

// Writes two values under one key, in most rows of different types. The second must replace the
// first altogether, leaving no entry of the earlier type behind.
TEST_P(PreferenceStoreOverwriteTest, LastWriteWinsWhateverItsType) {
    const OverwriteCase& c = GetParam();
    PreferenceStore store(":memory:");
    Store(store, "slot", c.first);
    Store(store, "slot", c.second);
    // The default equals the expected value here, so it takes the dump below to show that the
    // value really is stored.
    EXPECT_EQ(Read(store, "slot", c.second), c.second);
    const nlohmann::json dump = store.Dump();
    // One entry for two writes; an assertion because the lookup that follows throws if the key is
    // absent.
    ASSERT_EQ(dump.size(), 1u);
    ExpectSameJson(dump.at("slot"), ToJson(c.second));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreOverwriteTest,
                         testing::Values(OverwriteCase{"IntWithText", 3, std::string("three")},
                                         OverwriteCase{"TextWithFloat", std::string("half"), 0.5f},
                                         OverwriteCase{"FloatWithInt", 2.5f, 2},
                                         OverwriteCase{"IntWithFloat", 2, 2.5f},
                                         OverwriteCase{"TextWithInt", std::string("x"), 9},
                                         OverwriteCase{"IntWithInt", 1, 2}),
                         testing_support::CaseName());

TEST(PreferenceStoreTest, KeysAreCaseSensitiveAndNeverParsedAsSql) {
    // One literal is split before "de" because d and e are hex digits and would be read as part of
    // the escape before them. The key with a NUL inside passes its length, 3 + 1 + 6 = 10, since a
    // string built from the bare literal would end at the NUL.
    const std::vector<std::string> keys = {"volume",
                                           "Volume",
                                           "VOLUME",
                                           "'); DROP TABLE preferences; --",
                                           "key with spaces",
                                           "\xc3\xbcnic\xc3\xb6"
                                           "de",
                                           std::string("nul\0inside", 10),
                                           ""};
    PreferenceStore store(":memory:");
    // Writes all keys before reading any, with the index as the value, so two keys that fell
    // together would show. If case were ignored, "volume" would read 2, the index of "VOLUME",
    // instead of 0.
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i)) << "key #" << i;
    }
    EXPECT_EQ(store.Dump().size(), keys.size());
}

TEST(PreferenceStoreTest, HasKeySeesEveryTypeAndDeleteAllClearsThem) {
    PreferenceStore store(":memory:");
    store.SetInt("lives", 3);
    store.SetFloat("volume", 0.8f);
    store.SetString("name", "Ada");
    for (const char* key : {"lives", "volume", "name"}) EXPECT_TRUE(store.HasKey(key)) << key;
    // Differs from the stored key in case alone.
    EXPECT_FALSE(store.HasKey("Lives"));

    store.DeleteAll();
    for (const char* key : {"lives", "volume", "name"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_TRUE(store.Dump().empty());
    // Clearing must leave the store usable, so a key that was deleted is written once more.
    store.SetInt("lives", 5);
    EXPECT_EQ(store.GetInt("lives"), 5);
}

TEST(PreferenceStoreTest, DumpListsEveryKeyWithItsJsonType) {
    // `whole` is the telling entry: 40.0 has to come back as a real number and not as the integer
    // 40.
    const std::vector<std::pair<std::string, Value>> entries = {
        {"best", 1200}, {"ratio", 86.7f}, {"whole", 40.0f}, {"player", std::string("Ada")}};
    PreferenceStore store(":memory:");
    nlohmann::json expected = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        Store(store, key, value);
        expected[key] = ToJson(value);
    }
    const nlohmann::json dump = store.Dump();
    ASSERT_EQ(dump.size(), expected.size());
    for (const auto& [key, value] : expected.items()) ExpectSameJson(dump.at(key), value);
    // A float widens to a double exactly, so narrowing the dumped number gives back the very same
    // float and no tolerance is needed.
    EXPECT_EQ(dump.at("ratio").get<float>(), 86.7f);
}

// SQLite turns NaN into NULL, so it cannot be kept as a number. Such a write is ignored: an
// existing key keeps its 2.5, and a new key is not created.
TEST(PreferenceStoreTest, NanLeavesTheKeyUnchanged) {
    PreferenceStore store(":memory:");
    store.SetFloat("speed", 2.5f);
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetFloat("speed"), 2.5f);
    EXPECT_FALSE(store.HasKey("fresh"));
}

// Memory was asked for by name, so there is nothing to report. The fallback for an unusable path
// is not persistent either, but it does give a notice.
TEST(PreferenceStoreTest, MemoryStoreIsNotPersistentAndSilent) {
    std::vector<std::string> notices;
    PreferenceStore store(":memory:", [&](const std::string& line) { notices.push_back(line); });
    store.SetInt("x", 1);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Path(), ":memory:");
    EXPECT_TRUE(notices.empty());
}

TEST_F(PreferenceStoreFileTest, ValuesSurviveReopeningAndCreateMissingFolders) {
    // Neither "saves" nor "slot1" exists yet; the store has to create both.
    const fs::path path = directory / "saves" / "slot1" / "progress.sqlite";
    {
        PreferenceStore store(path.string(), Collect());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), path.string());
        store.SetInt("level", 12);
        store.SetFloat("volume", 0.35f);
        store.SetString("name", "Ada");
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now text");
    }
    // The first store was closed at the end of the block, so these values can come from nowhere
    // but the file.
    PreferenceStore reopened(path.string(), Collect());
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("level"), 12);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.35f);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    // The change of type from int to text must last as well, not just the latest value within one
    // session.
    EXPECT_EQ(reopened.GetString("replaced"), "now text");
    EXPECT_EQ(JournalMode(path), "wal");
    EXPECT_TRUE(notices.empty());
}

TEST_F(PreferenceStoreFileTest, FloatsRoundTripBitForBitThroughTheFile) {
    // Picked for what a detour through text or rounding would lose: fractions with no exact binary
    // form, a negative zero, the smallest subnormal, both ends of the range and the infinities.
    const std::vector<float> values = {86.7f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::epsilon(),
                                       kInfinity,
                                       -kInfinity};
    const std::string path = (directory / "progress.sqlite").string();
    {
        PreferenceStore store(path);
        for (std::size_t i = 0; i < values.size(); ++i)
            store.SetFloat(std::to_string(i), values[i]);
    }
    PreferenceStore reopened(path);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default is none of the listed values, so a key that was lost cannot pass for one
        // that was read.
        const float read = reopened.GetFloat(std::to_string(i), 12345.0f);
        // Compared as bits because == takes -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]))
            << "stored " << values[i] << ", read " << read;
    }
}

TEST_F(PreferenceStoreFileTest, CompletedWriteSurvivesTheProcessBeingKilled) {
    const std::string path = (directory / "progress.sqlite").string();
    // The block runs in a child process. SIGKILL cannot be caught, so the store's destructor does
    // not run there, and what the parent finds is what each Set call had already completed by
    // itself.
    EXPECT_EXIT(
        {
            PreferenceStore store(path);
            store.SetInt("level", 7);
            store.SetString("checkpoint", "cave");
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    PreferenceStore reopened(path, Collect());
    EXPECT_EQ(reopened.GetInt("level"), 7);
    EXPECT_EQ(reopened.GetString("checkpoint"), "cave");
    EXPECT_TRUE(notices.empty());
}

// Both stores stay open throughout. A value written by one must be read afresh by the other, and a
// deletion must carry over in the opposite direction, so neither may answer from a private copy.
TEST_F(PreferenceStoreFileTest, EachWriteIsVisibleToAnotherStoreOnTheSameFile) {
    const std::string path = (directory / "progress.sqlite").string();
    PreferenceStore first(path);
    PreferenceStore second(path);
    first.SetInt("coins", 40);
    EXPECT_EQ(second.GetInt("coins"), 40);
    second.DeleteAll();
    EXPECT_FALSE(first.HasKey("coins"));
}

// The parts are applied in the order setup, patch, log. A row without SQL starts from no file at
// all, so its patch becomes the whole content.
struct BrokenCase {
    const char* name;
    std::string setupSql;  // run in a plain SQLite file first, unless empty
    std::string patch;     // then written over the file at `patchOffset`
    std::streamoff patchOffset;
    std::string leftoverWal;  // a stale "-wal" side file, unless empty
};

// Takes WithParamInterface rather than TestWithParam, which would bring in testing::Test a second
// time beside the one from the file fixture.
class PreferenceStoreBrokenFileTest : public PreferenceStoreFileTest,
                                      public testing::WithParamInterface<BrokenCase> {};

TEST_P(PreferenceStoreBrokenFileTest, MovesTheFileAsideAndStartsFresh) {
    const BrokenCase& c = GetParam();
    const fs::path path = directory / "progress.sqlite";
    if (!c.setupSql.empty()) RunSql(path, c.setupSql);
    if (!c.patch.empty()) WriteBytes(path, c.patch, c.patchOffset);
    if (!c.leftoverWal.empty()) WriteBytes(path.string() + "-wal", c.leftoverWal);
    // Read after the damage is done and before the store opens the file, as the copy moved aside
    // must match it byte for byte.
    const std::string original = ReadText(path);

    // Taken on either side of the opening, so the stamp in the file name can be checked without
    // knowing the exact second, even when the clock ticks over in between.
    const std::string before = UtcStamp(std::time(nullptr));
    {
        PreferenceStore store(path.string(), Collect());
        const std::string after = UtcStamp(std::time(nullptr));
        EXPECT_TRUE(store.IsPersistent());
        // Nothing is salvaged: in the CorruptPage row the two rows inserted by the setup do not
        // appear in the new store.
        EXPECT_TRUE(store.Dump().empty());
        // Written before the copy is compared, which shows that new data goes to the fresh file
        // and not to the one moved aside.
        store.SetInt("fresh", 1);

        const std::vector<fs::path> copies = BrokenCopies(path);
        ASSERT_EQ(copies.size(), 1u);
        const fs::path& moved = copies.front();
        EXPECT_EQ(ReadText(moved), original);
        // Skips the 15 characters of "progress.sqlite" and the 8 of ".broken-", then takes the 15
        // of the stamp. Anything that follows the stamp in the name is left out of the comparison.
        const std::string stamp = moved.filename().string().substr(
            path.filename().string().size() + std::string(".broken-").size(), 15);
        EXPECT_LE(before, stamp);
        EXPECT_LE(stamp, after);
        // The log must move along with its database under the matching name; left behind, it would
        // lie beside the fresh file as if it belonged to it.
        if (!c.leftoverWal.empty()) {
            EXPECT_EQ(ReadText(moved.string() + "-wal"), c.leftoverWal);
        }
        ASSERT_EQ(notices.size(), 1u);
        // The notice has to name both paths, so that the player can find the copy.
        EXPECT_TRUE(Contains(notices.front(), path.string())) << notices.front();
        EXPECT_TRUE(Contains(notices.front(), moved.string())) << notices.front();
    }
    PreferenceStore reopened(path.string());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(notices.size(), 1u);
}

// Has just the two columns `key` and `value`, unlike the WrongColumns row, so that CorruptPage is
// turned down for its bytes and not for its layout. The patch offset there counts on pages of 4096
// bytes: page 1 takes up bytes 0 to 4095, and page 2 starts at 4096.
constexpr const char* kStoreLikeTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "INSERT INTO preferences VALUES ('a', 1), ('b', 2);";

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreBrokenFileTest,
    testing::Values(
        BrokenCase{"NotADatabase", "", "Saved game notes, definitely not SQLite.\n", 0, ""},
        BrokenCase{"ForeignTable", "CREATE TABLE scores (id INTEGER PRIMARY KEY, points INT);", "",
                   0, ""},
        BrokenCase{"WrongColumns",
                   "CREATE TABLE preferences (key TEXT PRIMARY KEY, value INTEGER, note TEXT);", "",
                   0, ""},
        // Page 2 holds the table's b-tree; garbage there fails the integrity check.
        BrokenCase{"CorruptPage", kStoreLikeTable, std::string(64, '\xff'), 4096, ""},
        BrokenCase{"NotADatabaseWithLeftoverLog", "", "Not SQLite either.\n", 0,
                   "stale log bytes"}),
    testing_support::CaseName());

// Both rounds can fall within the same second and so get the same time stamp. The second copy must
// still receive a name of its own instead of overwriting the first.
TEST_F(PreferenceStoreFileTest, EarlierBrokenCopiesAreNeverReplaced) {
    const fs::path path = directory / "progress.sqlite";
    const std::vector<std::string> garbage = {"first broken file", "second broken file"};
    for (const std::string& bytes : garbage) {
        WriteBytes(path, bytes);
        {
            PreferenceStore store(path.string());
            EXPECT_TRUE(store.IsPersistent());
        }
        // Clear the fresh store away so the next round's garbage is the whole file.
        fs::remove(path);
    }
    std::vector<std::string> kept;
    for (const fs::path& copy : BrokenCopies(path)) kept.push_back(ReadText(copy));
    // The copies come in no promised order, and `garbage` is already written in sorted order, so
    // sorting makes the two lists comparable.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, garbage);
}

// Describes an obstacle to put in place before the store is opened. `storePath` is relative to the
// test directory as well.
struct UnavailableCase {
    const char* name;
    std::string folderToMake;  // relative to the test directory, unless empty
    std::string fileToMake;    // likewise
    std::string storePath;
};

class PreferenceStoreUnavailableTest : public PreferenceStoreFileTest,
                                       public testing::WithParamInterface<UnavailableCase> {};

// The store must go on working for the session, keep reporting the path it was asked for, and
// leave whatever is in the way as it was.
TEST_P(PreferenceStoreUnavailableTest, FallsBackToMemoryAndSaysSo) {
    const UnavailableCase& c = GetParam();
    if (!c.folderToMake.empty()) fs::create_directories(directory / c.folderToMake);
    if (!c.fileToMake.empty()) WriteBytes(directory / c.fileToMake, "in the way");
    const fs::path path = directory / c.storePath;

    PreferenceStore store(path.string(), Collect());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Path(), path.string());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(Contains(notices.front(), "progress will not be saved")) << notices.front();
    EXPECT_TRUE(Contains(notices.front(), path.string())) << notices.front();

    // Values can still be written and read back, so a game can run on without handling this case
    // itself.
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetString("name"), "Ada");
    if (!c.folderToMake.empty()) {
        EXPECT_TRUE(fs::is_directory(directory / c.folderToMake));
    }
    if (!c.fileToMake.empty()) {
        EXPECT_EQ(ReadText(directory / c.fileToMake), "in the way");
    }
    // Moving aside is meant for regular files with the wrong content; an obstacle is not renamed.
    EXPECT_TRUE(BrokenCopies(path).empty());
}

// In the first row the path itself is a folder. In the second its parent is a regular file, so the
// folder for the store cannot be created.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreUnavailableTest,
    testing::Values(UnavailableCase{"PathIsAFolder", "progress.sqlite", "", "progress.sqlite"},
                    UnavailableCase{"ParentIsAFile", "", "blocker", "blocker/progress.sqlite"}),
    testing_support::CaseName());

TEST_F(PreferenceStoreFileTest, ADeviceOrAPipeIsNeverOpenedAndNothingIsMadeBesideIt) {
    const fs::path pipe = directory / "pipe";
    // Checked first, because without the pipe its path would be an ordinary new file and the store
    // would simply create it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path :
         {std::string("/dev/null"), std::string("/dev/full"), pipe.string()}) {
        SCOPED_TRACE(path);
        // The list belongs to the fixture and is shared by all rounds, so it must be emptied for
        // the count of one to hold each time.
        notices.clear();
        PreferenceStore store(path, Collect());
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(Contains(notices.front(), "(it is not a regular file)")) << notices.front();
        // SQLite names its side files by adding a suffix to the database path, so for /dev/null
        // this looks for /dev/null-journal and the like.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
    }
}

// Nullopt stands for a variable that is not set and an empty string for one that is set to
// nothing; the rows expect the same fallback for both.
struct DefaultPathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

class PreferenceStoreDefaultPathTest : public testing::TestWithParam<DefaultPathCase> {};

TEST_P(PreferenceStoreDefaultPathTest, FollowsXdgDataHome) {
    const DefaultPathCase& c = GetParam();
    // Both guards need names: a temporary would be destroyed at the end of its own line, before
    // DefaultPath reads the environment.
    const testing_support::ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    const testing_support::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PreferenceStore::DefaultPath(), c.expected);
}

// XDG_DATA_HOME counts when it is an absolute path, and a trailing slash is not doubled. Otherwise
// the path is built from HOME with .local/share. When neither is set, the result is relative and
// so depends on the working directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreDefaultPathTest,
    testing::Values(DefaultPathCase{"DataHome", "/xdg/data", "/home/ada",
                                    "/xdg/data/pocket-arcade/progress.sqlite"},
                    DefaultPathCase{"DataHomeWithTrailingSlash", "/xdg/data/", "/home/ada",
                                    "/xdg/data/pocket-arcade/progress.sqlite"},
                    DefaultPathCase{"NoDataHome", std::nullopt, "/home/ada",
                                    "/home/ada/.local/share/pocket-arcade/progress.sqlite"},
                    DefaultPathCase{"EmptyDataHome", "", "/home/ada",
                                    "/home/ada/.local/share/pocket-arcade/progress.sqlite"},
                    DefaultPathCase{"RelativeDataHomeIsIgnored", "data", "/home/ada",
                                    "/home/ada/.local/share/pocket-arcade/progress.sqlite"},
                    DefaultPathCase{"NeitherSet", std::nullopt, std::nullopt,
                                    "pocket-arcade/progress.sqlite"}),
    testing_support::CaseName());

}  // namespace
}  // namespace engine
