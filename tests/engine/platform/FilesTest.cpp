// Reading a data file whole only when it is a regular file of a bounded size, and writing an
// output whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Files.h"
#include "engine/text/JsonNesting.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Contains;
using testing_support::ReadText;
using testing_support::WriteText;

// Small enough for rows to sit right on the edge: 16 bytes are read, 17 are refused.
constexpr std::uintmax_t kLimit = 16;

// A row sets either `bytes` or `problem` and leaves the other null. The test branches on the
// pointer, so the row for an empty file still counts as one that is read.
struct ReadCase {
    const char* name;
    // Makes the thing to read in the folder and gives its path.
    std::function<fs::path(const fs::path&)> make;
    const char* bytes;    // what is read, when it is
    const char* problem;  // else what the refusal says
};

// Returns the path so that calls can be nested, as in LinkTo(f, Text(f, "linked")).
fs::path Text(const fs::path& folder, const std::string& text) {
    WriteText(folder / "file", text);
    return folder / "file";
}

// The target need not be in the folder. Links are followed, so what the target is decides whether
// the read is allowed.
fs::path LinkTo(const fs::path& folder, const fs::path& target) {
    fs::create_symlink(target, folder / "link");
    return folder / "link";
}

class ReadWholeFileCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadWholeFileCases, ReadsARegularFileOfBoundedSizeAndRefusesTheRest) {
    const ReadCase& c = GetParam();
    support::ScratchFolder folder("read-whole-file");
    fs::path path = c.make(folder.path());
    if (c.bytes) {
        EXPECT_EQ(engine::ReadWholeFile(path, kLimit), c.bytes);
        // Both functions must agree on a readable file; nullopt means there is nothing to object
        // to.
        EXPECT_EQ(engine::CheckRegularFile(path, kLimit), std::nullopt);
        return;
    }
    // Caught by hand rather than with EXPECT_THROW so that the message can be compared. A read
    // that succeeds reaches ADD_FAILURE, and an exception of another type leaves the test and
    // fails it.
    try {
        engine::ReadWholeFile(path, kLimit);
        ADD_FAILURE() << "read " << path;
    } catch (const engine::FileError& e) {
        EXPECT_TRUE(Contains(e.what(), c.problem)) << e.what();
    }
}

// Devices such as /dev/zero report a size of 0 and yet never end, so a check of the reported size
// would let them through. Their rows, and the one for the pipe, depend on the file type being
// checked.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadWholeFileCases,
    testing::Values(
        ReadCase{"Regular", [](const fs::path& f) { return Text(f, "{\"a\": 1}"); }, "{\"a\": 1}",
                 nullptr},
        ReadCase{"Empty", [](const fs::path& f) { return Text(f, ""); }, "", nullptr},
        ReadCase{"AtTheLimit", [](const fs::path& f) { return Text(f, std::string(16, 'x')); },
                 "xxxxxxxxxxxxxxxx", nullptr},
        ReadCase{"LinkToARegularFile",
                 [](const fs::path& f) { return LinkTo(f, Text(f, "linked")); }, "linked", nullptr},
        ReadCase{"PastTheLimit", [](const fs::path& f) { return Text(f, std::string(17, 'x')); },
                 nullptr, "is larger than 16 bytes"},
        ReadCase{"Missing", [](const fs::path& f) { return f / "missing"; }, nullptr,
                 "cannot be read"},
        ReadCase{"Folder", [](const fs::path& f) { return f; }, nullptr, "is not a regular file"},
        ReadCase{"EndlessZeros", [](const fs::path&) { return fs::path("/dev/zero"); }, nullptr,
                 "is not a regular file"},
        ReadCase{"LinkToEndlessNoise", [](const fs::path& f) { return LinkTo(f, "/dev/urandom"); },
                 nullptr, "is not a regular file"},
        // Nothing writes to it: opening it must not wait for a writer.
        ReadCase{"PipeWithoutWriter",
                 [](const fs::path& f) {
                     mkfifo((f / "pipe").c_str(), 0600);
                     return f / "pipe";
                 },
                 nullptr, "is not a regular file"}),
    testing_support::CaseName());

// Nullopt does not mean that the file exists: a missing one gets no complaint here, while
// ReadWholeFile refuses it with "cannot be read".
TEST(CheckRegularFile, SaysNothingOfAMissingFileAndWhyOfTheOthers) {
    support::ScratchFolder folder("check-regular-file");
    EXPECT_EQ(engine::CheckRegularFile(folder / "missing", kLimit), std::nullopt);
    // Stops the test when there is no message, because the next line dereferences the optional.
    ASSERT_TRUE(engine::CheckRegularFile("/dev/null", kLimit));
    EXPECT_TRUE(Contains(*engine::CheckRegularFile("/dev/null", kLimit), "not a regular file"));
    // A sparse file: its length counts, not the disk it takes.
    fs::path big = Text(folder.path(), "");
    // Grows the empty file to 64 MiB without writing its bytes. A limit of exactly that length
    // still passes, and one byte less refuses it.
    fs::resize_file(big, 64u << 20);
    EXPECT_EQ(engine::CheckRegularFile(big, 64u << 20), std::nullopt);
    ASSERT_TRUE(engine::CheckRegularFile(big, (64u << 20) - 1));
    // A limit of 32u << 20 is worded in MiB, whereas the limit of 16 in the table above is worded
    // in bytes.
    EXPECT_TRUE(Contains(*engine::CheckRegularFile(big, 32u << 20), "is larger than 32 MiB"));
}

// Sorted because directory iteration has no set order. Comparing the whole list makes a leftover
// temporary file fail the test whatever its name.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, PutsTheWholeFileInPlaceAndNothingElse) {
    support::ScratchFolder folder("replace-file");
    fs::path file = folder.path() / "out.json";
    // The first call has no file to replace and the second has one, so both ways in are covered.
    engine::ReplaceFile(file, "first");
    engine::ReplaceFile(file, "second, longer");
    EXPECT_EQ(ReadText(file), "second, longer");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.json"});
}

TEST(ReplaceFile, AWriteThatFailsLeavesTheOldFileAndNoPartialOne) {
    support::ScratchFolder folder("replace-file");
    fs::path file = folder.path() / "out.json";
    WriteText(file, "kept");
    {
        // Lower than the 4096 bytes written below, so the write breaks off partway instead of
        // failing at the start.
        testing_support::FileSizeLimit diskFull(1024);
        EXPECT_THROW(engine::ReplaceFile(file, std::string(4096, 'x')), engine::FileError);
    }
    EXPECT_EQ(ReadText(file), "kept");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.json"});
    // A missing parent folder is an error; ReplaceFile does not create it.
    EXPECT_THROW(engine::ReplaceFile(folder.path() / "no-such-folder" / "out.json", "x"),
                 engine::FileError);
}

struct NestingCase {
    const char* name;
    std::string text;
    bool deeper;  // than 3 levels
};

class JsonNesting : public testing::TestWithParam<NestingCase> {};

// Depth is the number of brackets open at once. ThreeLevels reaches { [ { and later { [ [, both 3,
// which is not deeper than 3; FourLevels reaches { [ { [, which is.
TEST_P(JsonNesting, CountsObjectsAndArraysOutsideStrings) {
    EXPECT_EQ(engine::NestsDeeperThan(GetParam().text, 3), GetParam().deeper);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonNesting,
    testing::Values(NestingCase{"ThreeLevels", R"({"a": [{"b": 1}], "c": [[]]})", false},
                    NestingCase{"FourLevels", R"({"a": [{"b": [1]}]})", true},
                    NestingCase{"SideBySideIsNotDeeper", "[[[]],[[]],[[]],[[]]]", false},
                    NestingCase{"BracketsInAString", R"({"a": "[[[[{{{{"})", false},
                    NestingCase{"AnEscapedQuoteStaysInTheString", R"(["\"[[[[", 1])", false},
                    NestingCase{"AnEscapedBackslashEndsBeforeTheQuote", R"(["\\", [[[1]]]])", true},
                    NestingCase{"UnclosedDeepText", "[[[[", true}),
    testing_support::CaseName());

}  // namespace
