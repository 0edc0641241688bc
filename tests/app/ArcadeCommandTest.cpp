// End to end: the built `arcade` binary on a small game mode of engine types only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/BeepScene.h"
#include "app/RunBinary.h"
#include "engine/platform/PreferenceStore.h"
#include "support/ModeFolder.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

using nlohmann::json;

using app_tests::Lines;
using Result = app_tests::BinaryResult;

// Runs the built binary as its own process on files in a scratch folder, then checks its exit
// code, stdout and stderr. The constructor writes a one-scene mode called "beep"; Script adds an
// event file, Base puts the usual options in front of a test's own, and Arcade starts the process
// and collects the result. Runs within one test share the store path and the assets folder, so
// what an earlier run or step wrote is there for the next.
class ArcadeCommand : public ::testing::Test {
protected:
    ArcadeCommand() : folder_("arcade-command") {
        assets_ = (folder_.path() / "assets").string();
        // The one scene becomes Scene0.json at build index 0, so the only valid --scene for this
        // mode is 0.
        testing_support::WriteMode(assets_, "beep", {app_tests::BeepScene()});
        // Only the path is set here. The file must not be created yet, because one test checks
        // that a refused run leaves no store behind.
        store_ = folder_ / "progress.sqlite";
    }

    // The text in env holds NAME=value for the child process. The value has to be quoted by the
    // caller, as the environment test does with ShellQuote.
    Result Arcade(const std::vector<std::string>& args, const std::string& env = "") {
        return app_tests::RunArcadeBinary(args, folder_, env);
    }

    // The usual options: the temp mode and the temp store, and every kind of transcript line
    // (the tests follow the sounds; a later --log in `more` wins).
    std::vector<std::string> Base(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--assets", assets_, "--mode", "beep",
                                         "--store",  store_,  "--log",  "all"};
        // The test's own options go last so that they can override the usual ones: a second
        // "--mode missing" replaces "--mode beep".
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Returns the path to hand to --script. A second script in the same test needs another name if
    // both files are to exist.
    std::string Script(const std::string& text, const std::string& name = "script.json") {
        std::string file = folder_ / name;
        testing_support::WriteText(file, text);
        return file;
    }

    support::ScratchFolder folder_;
    std::string assets_, store_;
};

TEST_F(ArcadeCommand, ClicksPlaySoundsAndTheDumpShowsTheEnd) {
    {
        // The inner scope closes this store before the binary opens the same file from another
        // process.
        engine::PreferenceStore store(store_);
        store.SetInt("HighScore", 42);
    }
    // The second click is given in seconds: at the default 1/60 s a frame, 0.25 s is frame 15,
    // where the transcript below expects it.
    std::string script = Script(R"({"frames": 30, "events": [
        {"frame": 10, "click": "/Canvas/BeepButton"},
        {"time": 0.25, "click": "/Canvas/BeepButton"}]})");
    std::string dumpFile = folder_ / "dump.json";
    Result r = Arcade(Base({"--script", script, "--dump", dumpFile, "--inspect", "/Speaker",
                            "--inspect", "/Canvas/BeepButton", "--inspect", "/Gone"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole transcript is compared, with every kind switched on, so an additional line of any
    // kind fails the test too. Loading the scene is stamped frame 0, before the first frame runs.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "[     0] scene: loaded beep/scenes/Scene0.json (build index 0)",
                                "[    10] input: click /Canvas/BeepButton",
                                "[    10] sound: /Speaker beep",
                                "[    15] input: click /Canvas/BeepButton",
                                "[    15] sound: /Speaker beep",
                            }));

    json dump = json::parse(testing_support::ReadText(dumpFile));
    EXPECT_EQ(dump["store"], (json{{"HighScore", 42}}));
    EXPECT_EQ(dump["errors"], 0);
    EXPECT_EQ(dump["frames"], 30);
    EXPECT_EQ(dump["scene"], 0);
    ASSERT_TRUE(dump["objects"].is_object());
    // The missing /Gone is counted as well: each inspected path gets a key, with null for one that
    // leads to no object.
    EXPECT_EQ(dump["objects"].size(), 3u);
    const json& speaker = dump["objects"]["/Speaker"];
    EXPECT_EQ(speaker["name"], "Speaker");
    EXPECT_EQ(speaker["components"][0]["type"], "AudioSource");
    EXPECT_EQ(speaker["components"][0]["clip"], "beep");
    const json& button = dump["objects"]["/Canvas/BeepButton"]["components"][0];
    EXPECT_EQ(button["type"], "Button");
    // The braces make a JSON array of one string, not a plain string, since a button can hold
    // several calls.
    EXPECT_EQ(button["onClick"], (json{"/Speaker AudioSource.Play"}));
    EXPECT_TRUE(dump["objects"]["/Gone"].is_null());
}

TEST_F(ArcadeCommand, AScriptedClickThatMissesIsAnErrorLineAndTheRunFails) {
    // Three different outcomes in a row: a path one letter off, an object that exists but has no
    // button, and a good click. The last one shows that the run carries on after errors.
    std::string script = Script(R"({"frames": 10, "events": [
        {"frame": 5, "click": "/Canvas/BepButton"},
        {"frame": 6, "click": "/Speaker"},
        {"frame": 7, "click": "/Canvas/BeepButton"}]})");
    Result r = Arcade(Base({"--script", script}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "arcade: the game reported 2 errors; they are the \"error\" lines of the "
              "transcript\n");
    // A missed click prints two lines, the ignored input and the error that counts towards exit
    // code 1. Only the mistyped path gets a suggestion; /Speaker was found, so there is nothing to
    // suggest.
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{
                  "[     0] scene: loaded beep/scenes/Scene0.json (build index 0)",
                  "[     5] input: click /Canvas/BepButton ignored: no object at that path",
                  "[     5] error: frame 5: scripted click on /Canvas/BepButton: no object at that "
                  "path; did you mean \"/Canvas/BeepButton\"?",
                  "[     6] input: click /Speaker ignored: the object has no button",
                  "[     6] error: frame 6: scripted click on /Speaker: the object has no button",
                  "[     7] input: click /Canvas/BeepButton",
                  "[     7] sound: /Speaker beep",
              }));
}
TEST_F(ArcadeCommand, DumpToStdoutComesAfterTheTranscript) {
    // The scripted quit at frame 3 ends the run long before the 50 frames asked for, so the dump
    // must say 3.
    std::string script = Script(R"({"events": [{"frame": 2, "click": "/Canvas/BeepButton"},
                                               {"frame": 3, "quit": true}]})");
    Result r = Arcade(Base({"--script", script, "--dump", "-", "--frames", "50", "--headless"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "[     2] input: click /Canvas/BeepButton");
    EXPECT_EQ(lines[2], "[     2] sound: /Speaker beep");
    EXPECT_EQ(lines[3], "[     3] input: quit (script)");
    // Transcript lines start with "[", so the first line that starts with "{" is where the dump
    // begins. The + 1 below steps over the line break that was matched.
    size_t json_start = r.out.find("\n{");
    ASSERT_NE(json_start, std::string::npos) << r.out;
    json dump = json::parse(r.out.substr(json_start + 1));
    EXPECT_EQ(dump["frames"], 3);
    // Without --inspect the key is still there, holding an empty object.
    EXPECT_EQ(dump["objects"], json::object());
}

TEST_F(ArcadeCommand, QuietPrintsNothingButTheDump) {
    // The whole of stdout is parsed as JSON, so a single transcript line before or after the dump
    // would make this throw.
    Result r = Arcade(Base({"--quiet", "--frames", "5", "--dump", "-"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["frames"], 5);
    r = Arcade(Base({"--quiet", "--frames", "5"}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(ArcadeCommand, AssetsComeFromTheEnvironment) {
    // Base is not used because it passes --assets, which would hide whether the variable was read.
    Result r = Arcade({"--mode", "beep", "--store", ":memory:", "--frames", "1"},
                      "ARCADE_ASSETS=" + app_tests::ShellQuote(assets_));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out).at(0), "[     0] scene: loaded beep/scenes/Scene0.json (build index 0)");
}

TEST_F(ArcadeCommand, ABadSceneIsExitCodeTwoWithOneLine) {
    // Written by hand: the build list names a scene whose only component has an unregistered type,
    // so the mode is found but its scene cannot load.
    testing_support::WriteJson(std::filesystem::path(assets_) / "broken" / "build.json",
                               json{{"name", "Broken"}, {"scenes", {"scenes/Main.json"}}});
    testing_support::WriteJson(
        std::filesystem::path(assets_) / "broken" / "scenes" / "Main.json",
        json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"));
    Result r = Arcade({"--assets", assets_, "--mode", "broken", "--store", store_});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(r.err.rfind("arcade: broken/scenes/Main.json", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Nope"), std::string::npos) << r.err;

    r = Arcade(Base({"--scene", "4"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "arcade: build index 4 is not in the build list of beep (0 to 0)\n");

    // The list of modes includes "broken", written above: a mode is listed even when its scene
    // would not load.
    r = Arcade(Base({"--mode", "missing"}));
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no game mode \"missing\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("there are: beep, broken"), std::string::npos) << r.err;
}

TEST_F(ArcadeCommand, ABadScriptIsExitCodeTwoNamingTheEvent) {
    // Events are counted from 0, so the three good ones in front make the bad fourth one
    // events[3].
    std::string script = Script(R"({"events": [
        {"frame": 1, "quit": true}, {"frame": 2, "quit": true}, {"frame": 3, "quit": true},
        {"frame": 10, "clik": "/Canvas/BeepButton"}]})");
    Result r = Arcade(Base({"--script", script}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "arcade: " + script + ": events[3]: unknown key \"clik\"; did you mean \"click\"?\n");
    EXPECT_FALSE(std::filesystem::exists(store_)) << "nothing ran, so the store was not created";
}

TEST_F(ArcadeCommand, ABadOptionIsExitCodeTwoWithOneLine) {
    // Three ways to be wrong: a value that is no number, an option that does not exist, and a
    // number out of range. The last argument labels the failing case.
    for (const std::vector<std::string>& args :
         {Base({"--frames", "many"}), Base({"--clicks"}), Base({"--frame-time", "-1"})}) {
        Result r = Arcade(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("arcade --help"), std::string::npos) << r.err;
    }
}

TEST_F(ArcadeCommand, HelpIsExitCodeZero) {
    // Help was asked for, so it goes to stdout with code 0, while a usage error goes to stderr
    // with code 2.
    Result r = Arcade({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Usage: arcade [OPTIONS]"), std::string::npos);
    EXPECT_NE(r.out.find("Examples:"), std::string::npos);
}

TEST_F(ArcadeCommand, StoreNoticesGoToStderrAndTheTranscript) {
    // A folder stands where the store file should be, so it cannot be opened as a database. The
    // run still goes on and succeeds, with only a notice.
    std::filesystem::create_directories(folder_.path() / "not-a-file");
    std::string store = folder_ / "not-a-file";
    Result r = Arcade({"--assets", assets_, "--mode", "beep", "--store", store, "--frames", "1"});
    EXPECT_EQ(r.exitCode, 0);
    std::string notice = "Cannot use preferences file " + store;
    EXPECT_EQ(r.err.rfind("arcade: " + notice, 0), 0u) << r.err;
    // The notice is the first line of the transcript, ahead of the one for the loaded scene.
    EXPECT_EQ(Lines(r.out).at(0).rfind("[     0] store: " + notice, 0), 0u) << r.out;
}

TEST_F(ArcadeCommand, TypesPrintsTheReferenceOfOneTypeOrEvery) {
    // No assets folder, mode or store is given: the reference is printed without a game to run.
    Result r = Arcade({"--types", "Stacker"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("## Stacker\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("| `stackSpacing` | float | `0.0` |"), std::string::npos) << r.out;
    size_t state = r.out.find("State (dumped, never read from a scene)");
    ASSERT_NE(state, std::string::npos) << r.out;
    EXPECT_GT(r.out.find("| `lastStack` | float |"), state) << r.out;
    EXPECT_EQ(r.out.find("## GameManager"), std::string::npos) << "one type only";

    r = Arcade({"--types"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The line break ends the heading, so a longer type name that begins the same way does not
    // count as a match.
    for (const char* heading : {"## GameManager\n", "## Stacker\n", "## Button\n"})
        EXPECT_NE(r.out.find(heading), std::string::npos) << heading;
    EXPECT_NE(r.out.find("- `HandleMissionProgress(int)`"), std::string::npos);

    r = Arcade({"--types", "Stackr"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no component type \"Stackr\"; did you mean \"Stacker\"?"),
              std::string::npos)
        << r.err;
}

TEST_F(ArcadeCommand, SettingRunTimeStateIsExitCodeTwoNamingIt) {
    // The scene gives a value to "level", a field that belongs to the run-time state. Loading is
    // refused with the object and field named, instead of the value being dropped silently.
    testing_support::WriteJson(std::filesystem::path(assets_) / "state" / "build.json",
                               json{{"name", "State"}, {"scenes", {"scenes/Main.json"}}});
    testing_support::WriteJson(std::filesystem::path(assets_) / "state" / "scenes" / "Main.json",
                               json::parse(R"({"objects": [{"name": "GameManager",
                        "components": [{"type": "GameManager", "level": 4}]}]})"));
    Result r = Arcade({"--assets", assets_, "--mode", "state", "--store", store_});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "arcade: state/scenes/Main.json: /GameManager: GameManager.level: is run-time state, "
              "which only the game writes; a scene cannot set it\n");

    // The same rule holds on the command line, and here the message starts with the option instead
    // of a scene path.
    r = Arcade(Base({"--set", "Stacker.lastStack=2"}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
              "arcade: --set: Stacker.lastStack is run-time state, which only the game writes; it "
              "cannot be set\n");
}

// Exit code 1 needs game code that fails at a callback boundary. No engine type can be made
// to throw from a scene file, so that case is covered in-process (ArcadeRun.GameErrors...).

}  // namespace
