// End to end: `arcade` started on a store file that is not usable still plays, and keeps the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/RunBinary.h"
#include "engine/platform/PreferenceStore.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"
#include "support/StoreFiles.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BrokenCopies;
using testing_support::Contains;
using testing_support::ReadText;
using testing_support::WriteText;

// What lies at the store's path before the game starts; Prepare creates it.
enum class Setup { Garbage, Truncated, Empty, Folder };
enum class Outcome {
    MovedAside,  // a notice names the copy, which keeps the original bytes
    NotSaved,    // a notice says progress will not be saved; the path is left alone
    UsedAsIs,    // SQLite treats an empty file as an empty database: no notice, nothing to keep
};

// One table row: the name labels the test, `setup` chooses what is put in place, and `outcome`
// chooses which checks run.
struct BrokenRunCase {
    const char* name;
    Setup setup;
    Outcome outcome;
};

std::string RandomBytes(std::size_t count) {
    // The fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    return bytes;
}

// A real store big enough to span many pages, cut to half its size.
void WriteTruncatedStore(const fs::path& path) {
    {
        // The inner block closes the store before the file is measured and cut. With the store
        // still open, its size might not be final and the closing could write to the file again.
        engine::PreferenceStore store(path.string());
        for (int i = 0; i < 200; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    // The values alone come to 200 * 100 = 20000 bytes, so the cut removes whole pages and not
    // just unused space at the end.
    fs::resize_file(path, fs::file_size(path) / 2);
}

void Prepare(Setup setup, const fs::path& path) {
    switch (setup) {
        case Setup::Garbage:
            WriteText(path, RandomBytes(3000));
            break;
        case Setup::Truncated:
            WriteTruncatedStore(path);
            break;
        case Setup::Empty:
            WriteText(path, "");
            break;
        case Setup::Folder:
            // The folder takes the store's own name, so no database file can be opened there. The
            // child inside it lets the test see that the folder was left alone.
            fs::create_directories(path / "inside");
            break;
    }
}

class BrokenStoreRun : public testing::TestWithParam<BrokenRunCase> {};

TEST_P(BrokenStoreRun, GameStartsKeepsTheFileAndPlaysOn) {
    const BrokenRunCase& c = GetParam();
    support::ScratchFolder folder("broken-store-run");
    const fs::path path = folder / "progress.sqlite";
    Prepare(c.setup, path);
    // The bytes are read before the run, since the game may move or replace the file. A folder has
    // no bytes to compare.
    const std::string original = c.setup == Setup::Folder ? "" : ReadText(path);

    // Thirty frames without a window are enough for the game to load its first scene and save
    // something.
    const app_tests::BinaryResult r = app_tests::RunArcadeBinary(
        {"--headless", "--store", path.string(), "--frames", "30"}, folder);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> out = app_tests::Lines(r.out);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& line) {
        return Contains(line, "scene: loaded runner/scenes/Levels.json (build index 0)");
    })) << r.out;
    const std::vector<std::string> err = app_tests::Lines(r.err);
    // The copies are looked for only after the game has ended.
    const std::vector<fs::path> copies = BrokenCopies(path);

    if (c.outcome == Outcome::UsedAsIs) {
        // Even a harmless message on stderr fails this case.
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(copies.empty());
        // The game saved into it, so it is a store now.
        engine::PreferenceStore store(path.string(),
                                      [](const std::string& notice) { ADD_FAILURE() << notice; });
        // The callback given to the store above turns any notice on reopening into a failure. The
        // key then proves that the game itself wrote here, as the file began empty.
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.HasKey("Plank")) << store.Dump().dump();
        return;
    }
    // Exactly one line is required, and the assertion stops the test before front() is used on an
    // empty list.
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_TRUE(Contains(err.front(), path.string())) << err.front();
    // The transcript puts a prefix before the message, so the line is found by the marker that
    // ends the prefix.
    const auto storeLine = std::find_if(out.begin(), out.end(), [](const std::string& line) {
        return Contains(line, "] store: ");
    });
    ASSERT_NE(storeLine, out.end()) << r.out;
    // The marker "] store: " is 9 characters long. What follows it is the bare message, which must
    // appear whole in the stderr line.
    EXPECT_TRUE(Contains(err.front(), storeLine->substr(storeLine->find("] store: ") + 9)))
        << "stderr and the transcript tell the same thing";

    if (c.outcome == Outcome::NotSaved) {
        EXPECT_TRUE(Contains(err.front(), "progress will not be saved")) << err.front();
        // The child folder is still in its place, so the path was neither replaced nor renamed.
        EXPECT_TRUE(fs::is_directory(path / "inside"));
        EXPECT_TRUE(copies.empty());
        return;
    }
    // One copy and no more; the assertion also protects the front() calls below.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(Contains(err.front(), copies.front().string())) << err.front();
    EXPECT_EQ(ReadText(copies.front()), original);
    // The original path now holds a new store, which the game created after moving the damaged
    // file away and which already has saved progress in it.
    engine::PreferenceStore fresh(path.string());
    EXPECT_TRUE(fresh.IsPersistent());
    EXPECT_TRUE(fresh.HasKey("Plank")) << fresh.Dump().dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoreRun,
    testing::Values(BrokenRunCase{"GarbageBytes", Setup::Garbage, Outcome::MovedAside},
                    BrokenRunCase{"TruncatedStore", Setup::Truncated, Outcome::MovedAside},
                    BrokenRunCase{"EmptyFile", Setup::Empty, Outcome::UsedAsIs},
                    BrokenRunCase{"FolderInTheWay", Setup::Folder, Outcome::NotSaved}),
    testing_support::CaseName());

// Read-only locations. Root ignores file permissions, so as root the game runs without the
// capabilities that let it (setpriv drops them from what the launched binary may hold).
std::vector<std::string> WithoutPermissionOverride() {
    // An ordinary user is bound by the file permissions already, so no wrapper command is needed.
    if (geteuid() != 0) return {};
    return {"setpriv", "--bounding-set", "-dac_override,-dac_read_search"};
}

// Which part is locked: an empty folder, the store file in a writable folder, or the folder around
// a writable file. SQLite creates its journal beside the database, so a locked folder prevents
// saving even when the file itself could be written.
enum class ReadOnly { FolderWithoutStore, StoreFile, FolderWithStore };

struct ReadOnlyCase {
    const char* name;
    ReadOnly setup;
};

class ReadOnlyStoreRun : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyStoreRun, GameStartsSaysNothingWillBeSavedAndKeepsTheSavedProgress) {
    const ReadOnlyCase& c = GetParam();
    support::ScratchFolder folder("read-only-store-run");
    const fs::path locked = folder.path() / "locked";
    const fs::path path = locked / "progress.sqlite";
    fs::create_directories(locked);
    const bool hasStore = c.setup != ReadOnly::FolderWithoutStore;
    if (hasStore) {
        // The block closes the store before its bytes are read and before anything is locked.
        engine::PreferenceStore saved(path.string());
        saved.SetInt("Level", 2);
        saved.SetInt("Coin", 40);
    }
    const std::string original = hasStore ? ReadText(path) : "";
    // Only one thing is locked per case: the file itself or the folder that holds it.
    const fs::path lockedOne = c.setup == ReadOnly::StoreFile ? path : locked;
    fs::permissions(lockedOne,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    // The dump goes into the scratch folder outside `locked`, where the game can still write.
    const std::string dump = folder / "dump.json";
    const app_tests::BinaryResult r = app_tests::RunArcadeBinary(
        {"--headless", "--store", path.string(), "--frames", "30", "--dump", dump}, folder, "",
        WithoutPermissionOverride());
    // The owner's write permission comes back right after the run and before the first assertion
    // that could leave the test. Entries in a folder without it cannot be deleted.
    fs::permissions(lockedOne, fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "scene: loaded runner/scenes/Levels.json (build index 0)"))
        << r.out;
    const std::vector<std::string> err = app_tests::Lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_TRUE(Contains(err.front(), path.string())) << err.front();
    EXPECT_TRUE(Contains(err.front(), "progress will not be saved")) << err.front();
    EXPECT_TRUE(BrokenCopies(path).empty()) << "nothing is moved aside";

    // This phrase is expected only when there was a store to read, so it is checked both ways
    // below.
    const bool keptProgress = Contains(err.front(), "playing on with the progress saved there");
    if (!hasStore) {
        // With the folder locked, no store can have been created.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(keptProgress) << err.front();
        return;
    }
    EXPECT_TRUE(keptProgress) << err.front();
    // The dump shows what the game held in memory, which proves that the old progress was read and
    // not just left on disk.
    const nlohmann::json store = nlohmann::json::parse(ReadText(dump))["store"];
    // A missing key yields -1, so it fails as a plain mismatch and does not throw.
    EXPECT_EQ(store.value("Level", -1), 2) << store.dump();
    EXPECT_EQ(store.value("Coin", -1), 40) << store.dump();
    EXPECT_EQ(ReadText(path), original) << "the saved store is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyStoreRun,
    testing::Values(ReadOnlyCase{"FolderWithoutStore", ReadOnly::FolderWithoutStore},
                    ReadOnlyCase{"StoreFile", ReadOnly::StoreFile},
                    ReadOnlyCase{"FolderWithStore", ReadOnly::FolderWithStore}),
    testing_support::CaseName());

}  // namespace
