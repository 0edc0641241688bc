// Every input kept from the fuzz targets (fuzz/regressions/) and every shipped data file goes
// through the fuzz targets' own reader entry points: each loads, or the reader refuses it with
// its own error and a message that names the file. A crash, a sanitizer report or any other
// exception fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/ReaderHarness.h"
#include "support/CaseName.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;

// Turns JSON files found on disk into one parameterised test per file. AllFiles walks the tables
// of folders and modes and yields ReaderFile cases; the test body reads the bytes, Read picks the
// reader for the case, and the resulting Outcome is judged by where the file came from. Shipped
// files must load, while kept inputs may load or be refused unless kExpectedRefusals pins a
// particular refusal. A last plain test ties that table to the files on disk.
enum class Reader { Scene, Template, InputScript };

struct ReaderFolders {
    Reader reader;
    // Also the first part of the test names, for shipped files too.
    const char* regressions;  // under fuzz/regressions/
    const char* shipped;      // under each shipped game mode's folder
};

// A game mode missing from this list has its shipped files left untested.
const char* const kModes[] = {"runner", "colorstack"};

const ReaderFolders kFolders[] = {
    {Reader::Scene, "scene", "scenes"},
    {Reader::Template, "template", "templates"},
    {Reader::InputScript, "input_script", "inputs"},
};

// What a kept input is refused for, once its fault is fixed: part of the message.
struct ExpectedRefusal {
    const char* file;  // under fuzz/regressions/
    // Searched for as a substring, so the wording must match exactly, the JSON library's own text
    // included.
    const char* mentions;
};

// 1e400 is past the largest double (about 1.8e308), so parsing itself fails; 1e39 fits a double
// but not a float (about 3.4e38), so it is refused later, at the component's field.
const ExpectedRefusal kExpectedRefusals[] = {
    {"scene/number-beyond-double-range.json",
     "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    {"template/number-beyond-double-range.json",
     "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    {"input_script/number-beyond-double-range.json",
     "malformed JSON: number overflow parsing '1e400'"},
    {"scene/children-ten-thousand-deep.json", "nests objects and arrays deeper than 100 levels"},
    {"scene/spawner-range-beyond-float.json",
     "/Spawner: ObjectSpawner.spawnRange: expected a number within the range of a float, found "
     "1e+39"},
};

struct ReaderFile {
    Reader reader;
    fs::path file;
    bool shipped;  // a shipped file must load
    std::string name;
};

void PrintTo(const ReaderFile& file, std::ostream* out) {
    *out << file.file;
}

std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration order is unspecified; sorting keeps the order of the tests stable
    // between runs.
    std::sort(files.begin(), files.end());
    return files;
}

// GoogleTest allows only letters, digits and underscores here: "scene", "kept" and
// children-ten-thousand-deep.json give scene_kept_children_ten_thousand_deep. Files differing only
// in punctuation would collide.
std::string TestName(const std::string& folder, const char* kind, const fs::path& file) {
    std::string name = folder + "_" + kind + "_" + file.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<ReaderFile> AllFiles() {
    std::vector<ReaderFile> files;
    for (const ReaderFolders& folders : kFolders) {
        for (const char* mode : kModes) {
            fs::path folder = fs::path(ARCADE_ASSETS_DIR) / mode / folders.shipped;
            if (!fs::is_directory(folder)) continue;  // a mode without templates
            for (const fs::path& file : JsonFiles(folder))
                files.push_back(
                    {folders.reader, file, true, TestName(folders.regressions, mode, file)});
        }
        // Kept inputs belong to a reader, not a mode, so they are added once, outside the mode
        // loop. This folder must exist: directory_iterator throws otherwise.
        for (const fs::path& file :
             JsonFiles(fs::path(ARCADE_FUZZ_REGRESSIONS_DIR) / folders.regressions))
            files.push_back(
                {folders.reader, file, false, TestName(folders.regressions, "kept", file)});
    }
    return files;
}

struct Outcome {
    // Empty when the file loaded, otherwise holds the message.
    fuzz::Refusal refusal;
    std::string shownFile;
};

template <class R>
Outcome ReadWith(const std::string& bytes) {
    R reader;
    // Braced initialisers run left to right, so shownFile is asked after Read.
    return {reader.Read(bytes), reader.shownFile()};
}

Outcome Read(Reader reader, const std::string& bytes) {
    switch (reader) {
        case Reader::Scene:
            return ReadWith<fuzz::SceneReader>(bytes);
        case Reader::Template:
            return ReadWith<fuzz::TemplateReader>(bytes);
        case Reader::InputScript:
            return ReadWith<fuzz::InputScriptReader>(bytes);
    }
    throw std::logic_error("unknown reader");
}

// Null means no particular refusal is pinned. Forward slashes from generic_string let the path
// match the table on any platform.
const char* ExpectedMention(const fs::path& file) {
    std::string kept = fs::relative(file, ARCADE_FUZZ_REGRESSIONS_DIR).generic_string();
    for (const ExpectedRefusal& expected : kExpectedRefusals)
        if (kept == expected.file) return expected.mentions;
    return nullptr;
}

class ReaderRegressionTest : public testing::TestWithParam<ReaderFile> {};

TEST_P(ReaderRegressionTest, LoadsOrIsRefusedNamingTheFile) {
    const ReaderFile& c = GetParam();
    Outcome outcome = Read(c.reader, testing_support::ReadText(c.file));
    if (c.shipped) {
        EXPECT_FALSE(outcome.refusal) << "a shipped file is refused: " << *outcome.refusal;
        return;
    }
    // ASSERT_TRUE ends the test before an empty refusal could be dereferenced; a pinned refusal
    // still goes on to the file name check below.
    if (const char* mentions = ExpectedMention(c.file)) {
        ASSERT_TRUE(outcome.refusal) << c.file << " loads, but should be refused for: " << mentions;
        EXPECT_NE(outcome.refusal->find(mentions), std::string::npos) << *outcome.refusal;
    }
    if (outcome.refusal) {
        EXPECT_NE(outcome.refusal->find(outcome.shownFile), std::string::npos)
            << "the message does not name " << outcome.shownFile << ": " << *outcome.refusal;
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderRegression, ReaderRegressionTest, testing::ValuesIn(AllFiles()),
                         testing_support::CaseName());

// Without this, renaming or deleting a kept input would silently drop its expectation, since the
// table is consulted only for files found.
TEST(ReaderRegressionFiles, EveryExpectedRefusalHasItsKeptInput) {
    for (const ExpectedRefusal& expected : kExpectedRefusals)
        EXPECT_TRUE(fs::is_regular_file(fs::path(ARCADE_FUZZ_REGRESSIONS_DIR) / expected.file))
            << expected.file;
}

}  // namespace
