// End to end: files and options a hostile user can give the built `arcade`. Each is refused
// before anything runs, with exit code 2 and one line naming it, and nothing it names is
// changed or left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/BeepScene.h"
#include "app/RunBinary.h"
#include "engine/platform/PreferenceStore.h"
#include "support/CaseName.h"
#include "support/ModeFolder.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::Contains;
using testing_support::WriteText;

// The beep mode in assets/, a store holding a saved level beside it.
struct Setting {
    fs::path assets, mode, store;
};

using Args = std::vector<std::string>;

// Makes a file of a given size without writing its bytes. WriteText comes first because
// resize_file needs an existing file; it also empties one that is already there.
fs::path Sparse(const fs::path& file, std::uintmax_t bytes) {
    WriteText(file, "");
    fs::resize_file(file, bytes);
    return file;
}

// Nothing ever opens the other end for writing, so a plain open for reading would wait forever.
// The command has to look at the file's type first.
fs::path Pipe(const fs::path& file) {
    mkfifo(file.c_str(), 0600);
    return file;
}

// The old file goes first, since create_symlink fails when the name is already taken.
void Replace(const fs::path& file, const fs::path& target) {
    fs::remove(file);
    fs::create_symlink(target, file);
}

// Each step opens an object and an array, so the nesting is 2 * depth + 2: depth 2 gives
// {"objects": [{"name": "a", "children": [{"name": "a", "children": []}]}]}, 6 levels deep.
std::string DeepChildren(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "a", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// One table row: `spoil` runs after the valid setting is written, its options are added to the
// command line, and each string in `mentions` must appear somewhere in the one line of error.
struct Refusal {
    const char* name;
    // Spoils the setting and gives the options that name what it spoilt.
    std::function<Args(const Setting&)> spoil;
    std::vector<std::string> mentions;
};

class HostileInput : public testing::TestWithParam<Refusal> {};

// Starts from a setting that is valid throughout, so that the refusal can only come from what the
// row spoils, then checks the exit code, the error line, the empty stdout and the files left on
// disk.
TEST_P(HostileInput, IsRefusedBeforeTheRunInOneLine) {
    const Refusal& c = GetParam();
    support::ScratchFolder folder("hostile-input");
    Setting s{folder.path() / "assets", folder.path() / "assets" / "beep",
              folder.path() / "progress.sqlite"};
    testing_support::WriteMode(s.assets, "beep", {app_tests::BeepScene()});
    // The temporary store object is destroyed at the end of this statement, before the next line
    // reads the file's bytes as the baseline for the later comparison.
    engine::PreferenceStore(s.store.string()).SetInt("Level", 7);
    std::string saved = testing_support::ReadText(s.store);

    Args args = {"--headless", "--assets", s.assets,   "--mode", "beep",
                 "--store",    s.store,    "--frames", "5"};
    Args more = c.spoil(s);
    // The row's options come last, so the store rows pass --store twice; the error they expect is
    // about the second one.
    args.insert(args.end(), more.begin(), more.end());
    app_tests::BinaryResult r = app_tests::RunArcadeBinary(args, folder);

    EXPECT_EQ(r.exitCode, 2) << r.err;
    std::vector<std::string> lines = app_tests::Lines(r.err);
    // This must be an ASSERT: the checks below index lines[0].
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("arcade: ", 0), 0u) << lines[0];
    for (const std::string& part : c.mentions) EXPECT_TRUE(Contains(lines[0], part)) << lines[0];
    EXPECT_EQ(r.out, "") << "nothing ran";
    if (fs::is_regular_file(s.store)) {
        EXPECT_EQ(testing_support::ReadText(s.store), saved) << "the saved progress is kept";
    }
    // SQLite names a rollback journal by adding -journal to the database path, so a device opened
    // as a database could leave such a file in /dev.
    for (const char* device : {"/dev/null", "/dev/full"})
        EXPECT_FALSE(fs::exists(std::string(device) + "-journal")) << device;
}

const char* const kNotRegular = "is not a regular file";

INSTANTIATE_TEST_SUITE_P(
    Files, HostileInput,
    testing::Values(
        Refusal{"ScriptOfEndlessZeros",
                [](const Setting&) {
                    // /dev/zero has no end, so a reader that loads a whole file before judging it
                    // would never return.
                    return Args{"--script", "/dev/zero"};
                },
                {"/dev/zero: ", kNotRegular}},
        Refusal{"ScriptFromAPipe",
                [](const Setting& s) {
                    return Args{"--script", Pipe(s.assets / "script.json")};
                },
                {"script.json: ", kNotRegular}},
        Refusal{"ScriptPastTheSizeLimit",
                [](const Setting& s) {
                    // 8u << 20 is 8388608 bytes, exactly 8 MiB; one byte more is the smallest size
                    // past the limit.
                    return Args{"--script", Sparse(s.assets / "script.json", (8u << 20) + 1)};
                },
                {"script.json: is larger than 8 MiB"}},
        Refusal{"ScriptNestedTooDeep",
                [](const Setting& s) {
                    // The text is well-formed JSON of about 10 KB, far under the size limit, so
                    // only its depth of 5001 levels can get it refused.
                    WriteText(s.assets / "script.json", R"({"events": )" + std::string(5000, '[') +
                                                            std::string(5000, ']') + "}");
                    return Args{"--script", s.assets / "script.json"};
                },
                {"script.json: nests objects and arrays deeper than 100 levels"}},
        Refusal{"SceneOfEndlessZeros",
                [](const Setting& s) {
                    // No extra option is needed, as the base command already loads this mode. The
                    // error names the link inside the mode, not the device behind it.
                    Replace(s.mode / "scenes" / "Scene0.json", "/dev/zero");
                    return Args{};
                },
                {"beep/scenes/Scene0.json: ", kNotRegular}},
        Refusal{"SceneNestedTooDeep",
                [](const Setting& s) {
                    // About 290 KB of valid JSON nested 20002 levels deep, so again the depth rule
                    // is met before the size rule.
                    WriteText(s.mode / "scenes" / "Scene0.json", DeepChildren(10000));
                    return Args{};
                },
                {"beep/scenes/Scene0.json: nests objects and arrays deeper than 100 levels"}},
        Refusal{"ScenePastTheSizeLimit",
                [](const Setting& s) {
                    Sparse(s.mode / "scenes" / "Scene0.json", (8u << 20) + 1);
                    return Args{};
                },
                {"beep/scenes/Scene0.json: is larger than 8 MiB"}},
        Refusal{"BuildListOfEndlessNoise",
                [](const Setting& s) {
                    Replace(s.mode / "build.json", "/dev/urandom");
                    return Args{};
                },
                {"beep/build.json: ", kNotRegular}},
        Refusal{"TemplateOfEndlessZeros",
                [](const Setting& s) {
                    // The scene itself is fine and only refers to the template, so the refusal
                    // shows that templates are checked before the run as well.
                    WriteText(s.mode / "scenes" / "Scene0.json",
                              R"({"objects": [{"template": "Zeros"}]})");
                    fs::create_directories(s.mode / "templates");
                    fs::create_symlink("/dev/zero", s.mode / "templates" / "Zeros.json");
                    return Args{};
                },
                {"beep/templates/Zeros.json: ", kNotRegular}},
        Refusal{"StoreAtDevNull",
                [](const Setting&) {
                    return Args{"--store", "/dev/null"};
                },
                {"--store: /dev/null ", kNotRegular, ":memory:"}},
        Refusal{"StoreAtDevFull",
                [](const Setting&) {
                    // Writes to /dev/full fail as if the disk were full, so a store there could be
                    // opened but not saved.
                    return Args{"--store", "/dev/full"};
                },
                {"--store: /dev/full ", kNotRegular}},
        Refusal{"StoreInAPipe",
                [](const Setting& s) {
                    return Args{"--store", Pipe(s.assets / "store")};
                },
                {"--store: ", kNotRegular}},
        Refusal{"StorePastTheSizeLimit",
                [](const Setting& s) {
                    // 64u << 20 is 67108864 bytes; a store has a higher limit than a script or a
                    // scene, and this is one byte past it.
                    return Args{"--store", Sparse(s.assets / "big.sqlite", (64u << 20) + 1)};
                },
                {"--store: ", "big.sqlite is larger than 64 MiB"}}),
    testing_support::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Outputs, HostileInput,
    testing::Values(
        Refusal{"DumpOverTheStore",
                [](const Setting& s) {
                    // The same path is already given to --store in the base command, so the dump
                    // would replace the saved progress.
                    return Args{"--dump", s.store};
                },
                {"--dump names the store", "progress.sqlite"}},
        Refusal{"RecordOverTheStoreThroughALink",
                [](const Setting& s) {
                    // The two paths differ as text; the clash shows only once the link is
                    // followed.
                    fs::create_symlink(s.store, s.assets / "link.json");
                    return Args{"--record", s.assets / "link.json"};
                },
                {"--record names the store", "link.json"}},
        Refusal{"ScreenshotOverTheStoreThroughAHardLink",
                [](const Setting& s) {
                    // A hard link has no target to follow: both names are the same file, which
                    // only a comparison of file identity can tell.
                    fs::create_hard_link(s.store, s.assets / "shot.png");
                    return Args{"--screenshot", s.assets / "shot.png"};
                },
                {"--screenshot names the store"}},
        Refusal{"AnalyticsIntoTheStore",
                [](const Setting& s) {
                    return Args{"--analytics", s.store};
                },
                {"--analytics names the store"}},
        Refusal{"DumpAndRecordInOneFile",
                [](const Setting& s) {
                    // out.json does not exist yet, so there is no file identity to compare. The
                    // second spelling, assets/../assets/out.json, has to be reduced to the first.
                    return Args{"--dump", s.assets / "out.json", "--record",
                                (s.assets / ".." / "assets" / "out.json").string()};
                },
                {"--dump and --record both name", "out.json"}},
        Refusal{
            "RecordOverTheScriptItPlays",
            [](const Setting& s) {
                // The script is valid and empty, so the shared name is the only reason to refuse
                // the run.
                WriteText(s.assets / "play.json", R"({"events": []})");
                return Args{"--script", s.assets / "play.json", "--record", s.assets / "play.json"};
            },
            {"--record names the script", "play.json"}},
        Refusal{"ScreenshotToDevFull",
                [](const Setting&) {
                    return Args{"--screenshot", "/dev/full"};
                },
                {"--screenshot: /dev/full ", kNotRegular}},
        Refusal{"AnalyticsToDevFull",
                [](const Setting&) {
                    return Args{"--analytics", "/dev/full"};
                },
                {"--analytics: /dev/full ", kNotRegular}},
        Refusal{"DumpIntoAFolder",
                [](const Setting& s) {
                    // The space after "beep" ties the match to the end of the folder's path, just
                    // before the reason.
                    return Args{"--dump", s.mode};
                },
                {"--dump: ", "beep ", kNotRegular}}),
    testing_support::CaseName());

}  // namespace
