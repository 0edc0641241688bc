// The command in-process: option parsing, and RunArcade / ArcadeSession on small game modes,
// with a test component to reach game code (input, errors, quit, store, analytics, seed).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/Arcade.h"
#include "app/ArcadeOptions.h"
#include "app/BeepScene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/ModeFolder.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace arcade {
namespace {

using nlohmann::json;
using testing_support::ScopedEnv;

// ---------------------------------------------------------------------------------------------
// Option parsing

ParsedCommandLine ParseArgs(std::vector<std::string> args) {
    // The parser expects argv as main gets it, with the program name in front, so the tests can
    // list just the options.
    args.insert(args.begin(), "arcade");
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, so args must not be changed between this loop
    // and the parse.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseArcadeOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(ArcadeOptionsParse, Defaults) {
    // Takes the variable away for this test; one set on the machine would replace the built-in
    // assets folder checked below.
    ScopedEnv noAssets("ARCADE_ASSETS", std::nullopt);
    ParsedCommandLine parsed = ParseArgs({});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const ArcadeOptions& o = *parsed.options;
    EXPECT_EQ(o.assets, ARCADE_ASSETS_DIR);
    EXPECT_EQ(o.mode, "runner");
    EXPECT_EQ(o.scene, 0);
    EXPECT_EQ(o.store, engine::PreferenceStore::DefaultPath());
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.analytics, "");
    // No value means that --frames was not given, which is different from 0 frames.
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FLOAT_EQ(o.frameTime, 1.0f / 60.0f);
    EXPECT_EQ(o.script, "");
    EXPECT_FALSE(o.quiet);
    EXPECT_EQ(o.dump, "");
    EXPECT_TRUE(o.inspect.empty());
    EXPECT_EQ(o.log, std::set<std::string>(kDefaultTranscriptKinds.begin(),
                                           kDefaultTranscriptKinds.end()));
    EXPECT_FALSE(o.debugControls);
    EXPECT_EQ(o.record, "");
}

TEST(ArcadeOptionsParse, EveryOption) {
    // The values differ from the defaults, so an option that is parsed but not stored shows up.
    // The seed is the largest 32-bit unsigned number, and --inspect is given twice to show that it
    // collects.
    ParsedCommandLine parsed = ParseArgs({"--assets",
                                          "/a",
                                          "--mode",
                                          "shooter",
                                          "--scene",
                                          "2",
                                          "--store",
                                          ":memory:",
                                          "--seed",
                                          "4294967295",
                                          "--analytics",
                                          "/tmp/a.jsonl",
                                          "--frames",
                                          "0",
                                          "--frame-time",
                                          "0.02",
                                          "--script",
                                          "s.json",
                                          "--quiet",
                                          "--dump",
                                          "-",
                                          "--inspect",
                                          "/Canvas",
                                          "--inspect",
                                          "/Player/Body",
                                          "--headless",
                                          "--log",
                                          "console,input",
                                          "--debug-controls",
                                          "--record",
                                          "r.json"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const ArcadeOptions& o = *parsed.options;
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.mode, "shooter");
    EXPECT_EQ(o.scene, 2);
    EXPECT_EQ(o.store, ":memory:");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.analytics, "/tmp/a.jsonl");
    // An empty optional does not equal 0, so this also proves that an explicit 0 is kept and not
    // taken for "not given".
    EXPECT_EQ(o.frames, 0);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_EQ(o.script, "s.json");
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.dump, "-");
    // Repeated options keep the order in which they were given.
    EXPECT_EQ(o.inspect, (std::vector<std::string>{"/Canvas", "/Player/Body"}));
    EXPECT_EQ(o.log, (std::set<std::string>{"console", "input"}));
    EXPECT_TRUE(o.debugControls);
    EXPECT_EQ(o.record, "r.json");
}

TEST(ArcadeOptionsParse, LogAllPicksEveryKind) {
    // The word "all" is replaced by the full set of kinds while parsing, so the set never holds
    // "all" itself.
    EXPECT_EQ(ParseArgs({"--log", "all"}).options->log,
              std::set<std::string>(kTranscriptKinds.begin(), kTranscriptKinds.end()));
    EXPECT_EQ(ParseArgs({"--log", "scene,sound"}).options->log,
              (std::set<std::string>{"scene", "sound"}));
}

TEST(ArcadeOptionsParse, AssetsComeFromTheEnvironmentUnlessGiven) {
    ScopedEnv assets("ARCADE_ASSETS", "/from/env");
    EXPECT_EQ(ParseArgs({}).options->assets, "/from/env");
    EXPECT_EQ(ParseArgs({"--assets", "/given"}).options->assets, "/given");
}

TEST(ArcadeOptionsParse, HelpExplainsEveryOptionWithItsDefault) {
    ParsedCommandLine parsed = ParseArgs({"--help"});
    // Help and a usage error both come back without options; the exit code, 0 or 2, is what tells
    // them apart.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    const std::string& help = parsed.message;
    for (const char* option : {"--assets", "--mode", "--scene", "--store", "--seed", "--analytics",
                               "--frames", "--frame-time", "--script", "--quiet", "--log", "--dump",
                               "--inspect", "--record", "--debug-controls", "--headless", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Besides the defaults, the help must show the built-in assets path, the keys and touch phases
    // of a script, and an example line with the bare command.
    for (const char* text :
         {"headless", "(default: runner)", "(default: 0)", "(default: 1)", "else 600", "1/60",
          "ARCADE_ASSETS", ARCADE_ASSETS_DIR, "progress.sqlite", ":memory:", "Exit codes",
          "Examples:", "    arcade\n", "--script play.json", "--dump -", "\"frame\"", "\"time\"",
          "began, moved, stationary, ended, canceled"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// The arguments, and a part of the message they must get.
using UsageCase = std::pair<std::vector<std::string>, std::string>;

// Gives the text from which a case gets its name: {"--frames", "abc"} becomes "--frames abc ".
// Without a name generator the case would be called by its place in the table, which TestNames
// rejects.
std::string JoinedArguments(const UsageCase& c) {
    std::string joined;
    for (const std::string& arg : c.first) joined += arg + " ";
    return joined;
}

class ArcadeOptionsUsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ArcadeOptionsUsageErrors, AreOneLineNamingTheProblem) {
    const auto& [args, fragment] = GetParam();
    ParsedCommandLine parsed = ParseArgs(args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    const std::string& message = parsed.message;
    EXPECT_EQ(message.rfind("arcade: ", 0), 0u) << message;
    // Stops the test here on an empty message, because back() on an empty string is undefined.
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n');
    // The first line break is also the last character, so the message is exactly one line.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_NE(message.find(fragment), std::string::npos) << message;
    EXPECT_NE(message.find("arcade --help"), std::string::npos) << message;
}

// Each row pairs arguments with text the message must contain. Several sit just past a limit:
// 100000001 frames is one too many, and the seed 4294967296 is one more than 32 bits can hold. A
// lone "--mode" lacks its value.
INSTANTIATE_TEST_SUITE_P(
    Table, ArcadeOptionsUsageErrors,
    ::testing::Values(
        UsageCase{{"--bogus"}, "--bogus"}, UsageCase{{"stray"}, "stray"},
        UsageCase{{"--frames", "abc"},
                  "--frames: must be a whole number from 0 to 100000000, not abc"},
        UsageCase{{"--frames", "-1"}, "--frames"},
        UsageCase{{"--frames", "100000001"},
                  "--frames: must be a whole number from 0 to 100000000"},
        UsageCase{{"--log", "scene,sounds"},
                  "--log: unknown kind \"sounds\"; the kinds are "
                  "scene,input,sound,analytics,error,console,store"},
        UsageCase{{"--log", ""}, "--log"}, UsageCase{{"--scene", "-1"}, "--scene"},
        UsageCase{{"--seed", "-1"}, "--seed: must be a whole number from 0 to 4294967295"},
        UsageCase{{"--seed", "4294967296"}, "--seed"},
        UsageCase{{"--frame-time", "0"}, "--frame-time: must be a number of seconds above 0"},
        UsageCase{{"--frame-time", "2"}, "--frame-time"},
        UsageCase{{"--inspect", "Canvas"}, "starts with /"},
        // The range in plain words, not the largest double written out.
        UsageCase{{"--at", "-1"}, "--at: must be a number of seconds, 0 or more, not -1 (run"},
        UsageCase{{"--at", "nan"}, "--at: must be a number of seconds, 0 or more, not nan"},
        UsageCase{{"--at", "inf"}, "--at"}, UsageCase{{"--at", "-0.5"}, "--at"},
        UsageCase{{"--mode"}, "--mode"}),
    testing_support::TextCaseName<&JoinedArguments>());

// ---------------------------------------------------------------------------------------------
// Runs

// Game code for the tests: reacts to keys, reports its random draw, writes the store when
// its scene goes away.
class Probe : public engine::Component {
public:
    std::string note;  // logged when given

    void Start() override {
        // The draw is made visible in the console so that a test can compare the runs of two
        // seeds.
        Log("random " + std::to_string(engine().random.Range(0, 1000000)));
        if (!note.empty()) Log("note " + note);
        // Gives every run of the probe scene one analytics event, so the analytics tests need no
        // script to cause one.
        engine().analytics.GameStarted(3);
    }
    void Update() override {
        engine::Input& input = engine().input;
        // The down and up checks each hold for a single frame, so one scripted press gives one "R
        // down" and one "R up".
        if (input.GetKeyDown("R")) Log("R down");
        if (input.GetKeyUp("R")) Log("R up");
        // The exception leaves Update and is caught by the engine, which reports it as an error
        // naming the type, method and object; the run goes on.
        if (input.GetKeyDown("X")) throw std::runtime_error("probe failed on X");
        if (input.GetKeyDown("Q")) engine().Quit();
    }
    // Leaves a mark in the store that only teardown can make, so a test can tell whether a dump
    // was taken before or after it.
    void OnDestroy() override { engine().store.SetInt("probeDestroyed", 1); }
    // Despite the method's name, the argument is true when the app comes back and false when it is
    // hidden.
    void OnHideApp(bool shown) { Log(shown ? "probe shown" : "probe hidden"); }
};

// Ties the type name written in the scene file to the class. The field is registered so that a
// setting from outside can fill in the note before Start reads it.
void RegisterProbe(engine::Registry& registry) {
    registry.Register<Probe>("Probe")
        .Field("note", &Probe::note)
        .Method("OnHideApp", &Probe::OnHideApp);
}

// Calls RunArcade directly and catches both output streams as text. The options stay as they are
// between runs of one test, so a test that runs several times must put back whatever the next run
// should not see.
class ArcadeRun : public ::testing::Test {
protected:
    ArcadeRun() : folder_("arcade-run") {
        json probeScene =
            json::parse(R"({"objects": [{"name": "Probe", "components": [{"type": "Probe"}]}]})");
        // The probe is build index 0 and the beep scene index 1, so this mode accepts scenes 0 to
        // 1.
        testing_support::WriteMode(folder_.path(), "probe", {probeScene, app_tests::BeepScene()});
        options_.assets = folder_.path().string();
        options_.mode = "probe";
        // A store in memory starts empty on each run and leaves no file in the folder.
        options_.store = ":memory:";
        // The probe is no engine type; without this hook its scene would fail to load, as an
        // unknown type does.
        options_.extraTypes = RegisterProbe;
        // The tests read the probe's console lines.
        options_.log = {kTranscriptKinds.begin(), kTranscriptKinds.end()};
    }

    // Also selects the script for the runs that follow, until the option is cleared. Each call
    // uses the same file, so only the latest text counts.
    void Script(const std::string& text) {
        options_.script = folder_ / "script.json";
        testing_support::WriteText(options_.script, text);
    }

    int Run() {
        // Emptied before each run, so that the checks see the output of the latest run alone.
        out_.str("");
        err_.str("");
        return RunArcade(options_, out_, err_);
    }

    json DumpFromStdout() {
        // After a transcript the dump starts at the first line beginning with "{". In a quiet run
        // no such line break precedes it, and the whole text is the dump.
        std::string text = out_.str();
        size_t start = text.find("\n{");
        return json::parse(start == std::string::npos ? text : text.substr(start + 1));
    }

    bool OutHas(const std::string& line) const {
        // The added line break makes the match reach the end of the line, so a line with more text
        // after it does not pass.
        return out_.str().find(line + "\n") != std::string::npos;
    }

    support::ScratchFolder folder_;
    ArcadeOptions options_;
    std::ostringstream out_, err_;
};

TEST_F(ArcadeRun, ScriptedKeysReachGameCodeAtTheirFrame) {
    // A scripted key is held for one frame: pressed at 3, released at 4. The second press is
    // timed, and 0.1 s at 1/60 s a frame is frame 6, with its release at 7.
    Script(R"({"events": [{"frame": 3, "key": "R"}, {"time": 0.1, "key": "R"}]})");
    options_.frames = 8;
    EXPECT_EQ(Run(), 0) << err_.str();
    EXPECT_TRUE(OutHas("[     3] console: R down")) << out_.str();
    EXPECT_TRUE(OutHas("[     4] console: R up")) << out_.str();
    EXPECT_TRUE(OutHas("[     6] console: R down")) << out_.str();  // 0.1 s is frame 6
    EXPECT_TRUE(OutHas("[     7] console: R up")) << out_.str();
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ArcadeRun, InputIsInTheTranscriptAndTheLogChoosesWhatIsPrinted) {
    Script(R"({"events": [{"frame": 3, "key": "R"},
                          {"frame": 4, "touch": [10, 20.5], "phase": "began", "finger": 1},
                          {"frame": 5, "touch": [12, 22], "phase": "moved", "finger": 1},
                          {"frame": 6, "touch": [12, 22], "phase": "ended", "finger": 1},
                          {"frame": 6, "axis": "Vertical", "value": -0.5}]})");
    options_.frames = 8;
    EXPECT_EQ(Run(), 0) << err_.str();
    // The release at frame 4 is not in the script; it follows from the press at frame 3 lasting a
    // single frame.
    for (const char* line :
         {"[     0] scene: loaded probe/scenes/Scene0.json (build index 0)",
          "[     3] input: key R down", "[     3] console: R down", "[     4] input: key R up",
          "[     4] input: touch 1 began at (10, 20.5)",
          "[     5] input: touch 1 moved to (12, 22)", "[     6] input: touch 1 ended at (12, 22)",
          "[     6] input: axis Vertical -0.5"})
        EXPECT_TRUE(OutHas(line)) << line << " in\n" << out_.str();

    // By default: what a person follows, not the game's console or analytics.
    options_.log = ArcadeOptions{}.log;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(OutHas("[     3] input: key R down")) << out_.str();
    EXPECT_TRUE(OutHas("[     0] scene: loaded probe/scenes/Scene0.json (build index 0)"));
    EXPECT_EQ(out_.str().find("console:"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("analytics:"), std::string::npos) << out_.str();

    // The set replaces the default one and is not added to it, so the input and scene lines
    // disappear.
    options_.log = {"console", "analytics"};
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(OutHas("[     3] console: R down")) << out_.str();
    // The event carries frame 1, not 0: the scene is loaded at frame 0, but Start runs with the
    // first frame.
    EXPECT_TRUE(OutHas(R"([     1] analytics: {"event":"game_started","level":3})")) << out_.str();
    EXPECT_EQ(out_.str().find("input:"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("scene:"), std::string::npos) << out_.str();
}

TEST_F(ArcadeRun, HidingShowingAndResizingPrintTheFrameTheyApplyAt) {
    // Frame 6 asks for the size already set at frame 4, so it must leave no line.
    Script(R"({"events": [{"frame": 3, "app": "hidden"}, {"frame": 4, "screen": [720, 1280]},
                          {"frame": 5, "app": "shown"}, {"frame": 6, "screen": [720, 1280]}]})");
    options_.frames = 8;
    EXPECT_EQ(Run(), 0) << err_.str();
    // What the game does about it is in the same frame; a size that stays prints nothing.
    EXPECT_NE(out_.str().find("[     3] input: app hidden\n[     3] console: probe hidden\n"
                              "[     4] input: screen 720 x 1280\n[     5] input: app shown\n"
                              "[     5] console: probe shown\n"),
              std::string::npos)
        << out_.str();
    // The first and the last match are the same place, so the line appears just once.
    EXPECT_EQ(out_.str().find("screen 720 x 1280"), out_.str().rfind("screen 720 x 1280"));
}

TEST_F(ArcadeRun, ScriptEventsAfterTheLastFrameAreOneWarning) {
    // The script itself sets 5 frames, so its event at frame 9 can never fire. The warning appears
    // even in a quiet run, and the exit code stays 0.
    Script(R"({"frames": 5, "events": [{"frame": 2, "key": "R"}, {"frame": 9, "key": "R"}]})");
    options_.quiet = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(err_.str(), "arcade: warning: " + options_.script +
                              ": 1 event comes after the last frame (5) and will not fire: "
                              "events[1] at frame 9\n");
    // Cut short on purpose.
    options_.frames = 3;
    // An explicit frame count silences the warning, although the event at frame 9 still lies after
    // the end.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(err_.str(), "");
    // With no frame count, the default one.
    Script(R"({"events": [{"frame": 601, "key": "R"}]})");
    // The 3 set above has to go, or it would count as an explicit choice again. Frame 601 is one
    // past the default 600.
    options_.frames.reset();
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(err_.str().find("after the last frame (600)"), std::string::npos) << err_.str();
}

TEST_F(ArcadeRun, DebugControlsShowOnlyWhenAskedFor) {
    // Takes the place of the beep scene that the constructor wrote at index 1.
    testing_support::WriteJson(folder_.path() / "probe" / "scenes" / "Scene1.json",
                               json::parse(R"({"objects": [
        {"name": "HUD", "children": [{"name": "Shortcut", "tag": "DebugControl"},
                                     {"name": "Pause"}]}]})"));
    options_.scene = 1;
    options_.frames = 2;
    options_.quiet = true;
    options_.dump = "-";
    options_.inspect = {"/HUD/Shortcut", "/HUD/Pause"};
    EXPECT_EQ(Run(), 0);
    // Only the object tagged DebugControl is switched off; its untagged sibling under the same
    // parent stays active.
    EXPECT_EQ(DumpFromStdout()["objects"]["/HUD/Shortcut"]["active"], false);
    EXPECT_EQ(DumpFromStdout()["objects"]["/HUD/Pause"]["active"], true);
    options_.debugControls = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(DumpFromStdout()["objects"]["/HUD/Shortcut"]["active"], true);
}

TEST_F(ArcadeRun, FrameTimeChangesWhenTimedEventsFire) {
    // At 0.5 s a frame, 1.0 s is frame 2. With the default frame time it would be frame 60, which
    // a run of 4 frames never reaches.
    Script(R"({"events": [{"time": 1.0, "key": "R"}]})");
    options_.frames = 4;
    options_.frameTime = 0.5f;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(OutHas("[     2] console: R down")) << out_.str();
}

TEST_F(ArcadeRun, GameErrorsGiveExitCodeOne) {
    Script(R"({"frames": 5, "events": [{"frame": 2, "key": "X"}]})");
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(OutHas("[     2] error: Probe.Update on /Probe: probe failed on X")) << out_.str();
    EXPECT_EQ(
        err_.str(),
        "arcade: the game reported 1 error; they are the \"error\" lines of the transcript\n");

    // Two presses give two errors, so the probe is still updated after its first exception. With
    // the transcript off, the message says how to see the errors instead of pointing to them.
    Script(R"({"frames": 5, "events": [{"frame": 2, "key": "X"}, {"frame": 4, "key": "X"}]})");
    options_.quiet = true;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(
        err_.str(),
        "arcade: the game reported 2 errors; run without --quiet to see them in the transcript\n");
}

TEST_F(ArcadeRun, TheRunStopsWhenTheGameQuitsAndTheTranscriptSaysSo) {
    // The key reaches Update in frame 4, which calls Quit; that frame is finished and counted, and
    // the other 96 are not run.
    Script(R"({"frames": 100, "events": [{"frame": 4, "key": "Q"}]})");
    options_.dump = "-";
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(DumpFromStdout()["frames"], 4);
    EXPECT_TRUE(OutHas("[     4] quit: the game quit")) << out_.str();
}

TEST_F(ArcadeRun, TheScriptsFrameCountAppliesUnlessFramesIsGiven) {
    // Checks the order of precedence step by step: the script's 7 applies first, an explicit 3
    // beats it, and with both gone the default is used.
    Script(R"({"frames": 7})");
    options_.dump = "-";
    options_.quiet = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(DumpFromStdout()["frames"], 7);
    options_.frames = 3;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(DumpFromStdout()["frames"], 3);
    options_.script.clear();
    options_.frames.reset();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(DumpFromStdout()["frames"], kDefaultFrames);
}

TEST_F(ArcadeRun, TheDumpFollowsTheTranscriptAndSeesTeardown) {
    std::string store = folder_ / "progress.sqlite";
    {
        // Closed at the end of this scope, so the values are written and the file is free before
        // the run opens it.
        engine::PreferenceStore prefilled(store);
        prefilled.SetInt("best", 7);
        prefilled.SetString("name", "Ada");
    }
    options_.store = store;
    options_.frames = 2;
    options_.dump = "-";
    options_.inspect = {"/Probe", "/Missing"};
    EXPECT_EQ(Run(), 0) << err_.str();
    std::string text = out_.str();
    EXPECT_EQ(text.rfind("[     0] scene: loaded probe/scenes/Scene0.json (build index 0)\n", 0),
              0u)
        << text;
    json dump = DumpFromStdout();
    // The third key was written by the probe's OnDestroy, so the store is read after the scene has
    // been torn down, although the dump still describes /Probe.
    EXPECT_EQ(dump["store"], (json{{"best", 7}, {"name", "Ada"}, {"probeDestroyed", 1}}));
    EXPECT_EQ(dump["errors"], 0);
    EXPECT_EQ(dump["frames"], 2);
    EXPECT_EQ(dump["scene"], 0);
    EXPECT_EQ(dump["objects"]["/Probe"]["name"], "Probe");
    EXPECT_EQ(dump["objects"]["/Probe"]["components"][0]["type"], "Probe");
    EXPECT_TRUE(dump["objects"]["/Missing"].is_null());
    // Opened afresh from the file, this proves that the value was saved and not only shown in the
    // dump.
    EXPECT_EQ(engine::PreferenceStore(store).GetInt("probeDestroyed"), 1);
}

TEST_F(ArcadeRun, SeedAndAnalyticsReachTheEngine) {
    options_.frames = 1;
    options_.quiet = true;
    options_.analytics = folder_ / "events.jsonl";
    options_.dump = "-";
    // Runs once and returns the probe's random line without its frame stamp. It needs the
    // transcript, so it turns off quiet and the dump set above.
    auto randomLine = [&] {
        options_.quiet = false;
        options_.dump.clear();
        Run();
        std::string text = out_.str();
        size_t at = text.find("console: random ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    options_.seed = 1;
    std::string first = randomLine();
    // An empty text means the line was not found; without this check, two runs that both lacked it
    // would compare as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(randomLine(), first);
    options_.seed = 2;
    EXPECT_NE(randomLine(), first);
    // One line for each of the three runs above: the file is added to, not started again by every
    // run.
    EXPECT_EQ(testing_support::ReadText(options_.analytics),
              "{\"event\":\"game_started\",\"level\":3}\n"
              "{\"event\":\"game_started\",\"level\":3}\n"
              "{\"event\":\"game_started\",\"level\":3}\n");
}

TEST_F(ArcadeRun, StartsAtTheChosenScene) {
    options_.scene = 1;
    options_.frames = 1;
    options_.dump = "-";
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(OutHas("[     0] scene: loaded probe/scenes/Scene1.json (build index 1)"));
    EXPECT_EQ(DumpFromStdout()["scene"], 1);
}

TEST_F(ArcadeRun, BadInputIsOneLineAndExitCodeTwo) {
    // Runs with the options as they stand and expects code 2 and one line on stderr. Each step
    // below spoils one option and then puts it back, so that every failure has a single cause.
    auto expectBad = [&](const std::string& fragment) {
        EXPECT_EQ(Run(), 2) << fragment;
        std::string err = err_.str();
        EXPECT_EQ(err.rfind("arcade: ", 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_NE(err.find(fragment), std::string::npos) << err;
    };
    options_.scene = 5;
    expectBad("build index 5 is not in the build list of probe (0 to 1)");
    options_.scene = 0;

    options_.mode = "nope";
    expectBad("no game mode \"nope\" in " + folder_.path().string());
    EXPECT_NE(err_.str().find("there are: probe"), std::string::npos) << err_.str();
    options_.mode = "probe";

    options_.assets = folder_ / "no-such-folder";
    expectBad("the assets folder");
    options_.assets = folder_.path().string();

    Script(R"({"events": [{"frame": 1, "key": "R", "clik": "/A"}]})");
    // A dump is asked for along with the bad script, to show that a run refused this early does
    // not create the file.
    options_.dump = folder_ / "dump.json";
    expectBad(options_.script + ": events[0]: unknown key \"clik\"");
    EXPECT_FALSE(std::filesystem::exists(options_.dump)) << "a failed run leaves no dump";
    options_.script.clear();

    // The path lies in a folder that does not exist, so the file cannot be created there.
    options_.dump = folder_ / "no-such-folder/dump.json";
    expectBad("--dump: cannot write to");
    options_.dump.clear();

    options_.analytics = folder_ / "no-such-folder/events.jsonl";
    expectBad("--analytics: cannot write to");
    options_.analytics.clear();

    // Has to stay the last step: it replaces the good scene on disk, and any later run of index 0
    // would fail with it.
    testing_support::WriteJson(
        folder_.path() / "probe" / "scenes" / "Scene0.json",
        json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"));
    expectBad("probe/scenes/Scene0.json");
    EXPECT_EQ(out_.str(), "") << "nothing ran";
}

TEST_F(ArcadeRun, LineBreaksInATextStayInOneTranscriptLine) {
    options_.frames = 1;
    // Sets the probe's note as type, field and value. It holds real line breaks, and the
    // transcript must show them as a backslash and a letter, or one entry would spread over three
    // lines.
    options_.fieldSettings = {{"Probe", "note", "two\nlines\r\nand a return"}};
    EXPECT_EQ(Run(), 0) << err_.str();
    EXPECT_TRUE(OutHas("[     1] console: note two\\nlines\\r\\nand a return")) << out_.str();
}

// Writes that fail as on a full disk: an error line, exit code 2, and no file, not even an
// empty or a partial one.
struct FailedWrite {
    // Names the case in the test list, by way of CaseName.
    const char* name;
    // A pointer to the member that holds the output path, so that one test body can serve all
    // three options.
    std::string ArcadeOptions::*option;
    const char* file;
    // The start of the message, up to the path, which the test adds itself.
    const char* fragment;
};

// ArcadeRun is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FailedWrites : public ArcadeRun, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(FailedWrites, AreOneLineAndLeaveNoFile) {
    const FailedWrite& c = GetParam();
    // The script must be written before the size limit applies, and before the folder is listed so
    // that it counts among the files that were there.
    Script(R"({"events": [{"frame": 2, "key": "R"}]})");
    options_.frames = 3;
    options_.quiet = true;
    options_.inspect = {"/Probe"};
    options_.*c.option = folder_ / c.file;
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        before.push_back(entry.path().filename().string());
    int exitCode;
    {
        // The limit holds only within this scope. It must be lifted before the checks, so that
        // whatever the test program writes afterwards is not cut off. The store is in memory and
        // so is not touched by it.
        testing_support::FileSizeLimit diskFull(0);
        exitCode = Run();
    }
    EXPECT_EQ(exitCode, 2);
    std::string err = err_.str();
    EXPECT_EQ(err.rfind(fmt::format("arcade: {} {}", c.fragment, options_.*c.option), 0), 0u)
        << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        after.push_back(entry.path().filename().string());
    // Comparing the whole folder, not just the target path, also finds a leftover under some other
    // name.
    EXPECT_EQ(after, before);
}

// Each row sets a single output option and the other two stay empty, so the message can come only
// from the one being tried.
INSTANTIATE_TEST_SUITE_P(Table, FailedWrites,
                         ::testing::Values(FailedWrite{"Dump", &ArcadeOptions::dump, "dump.json",
                                                       "--dump: cannot write to"},
                                           FailedWrite{"Record", &ArcadeOptions::record,
                                                       "record.json", "--record: cannot write to"},
                                           FailedWrite{"Analytics", &ArcadeOptions::analytics,
                                                       "events.jsonl",
                                                       "--analytics: cannot write to"}),
                         testing_support::CaseName());

TEST_F(ArcadeRun, StoreNoticesGoToStderrAndTheTranscript) {
    std::filesystem::create_directories(folder_.path() / "a-folder");
    // A folder cannot be opened as a store file. The run still succeeds, and the notice goes both
    // to stderr and to frame 0 of the transcript.
    options_.store = folder_ / "a-folder";
    options_.frames = 1;
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(err_.str().find("arcade: Cannot use preferences file " + options_.store),
              std::string::npos)
        << err_.str();
    EXPECT_NE(out_.str().find("[     0] store: Cannot use preferences file " + options_.store),
              std::string::npos)
        << out_.str();
}

TEST_F(ArcadeRun, ASessionCanBeDrivenFrameByFrame) {
    // What a window does: its own input into the engine, then one Step per frame.
    Script(R"({"events": [{"frame": 2, "key": "R"}, {"frame": 3, "quit": true}]})");
    options_.quiet = true;
    // The scene is loaded here, but no frame has run yet. The script sets no frame count, so
    // scriptFrames is empty and the caller decides when to stop.
    ArcadeSession session(options_, out_, err_);
    EXPECT_EQ(session.framesRun(), 0);
    EXPECT_FALSE(session.scriptFrames().has_value());
    // Queued input takes effect in the next Step, so it has to be queued before that call.
    session.engine().input.QueueKey("R", true);
    session.Step(0.25f);
    // The state of a frame can still be read after its Step and lasts until the next one.
    EXPECT_TRUE(session.engine().input.GetKeyDown("R"));
    EXPECT_EQ(session.engine().console.lines().back(), "R down");
    // The release falls in the same frame as the script's own press of R; the press must still be
    // seen.
    session.engine().input.QueueKey("R", false);
    session.Step(0.25f);
    EXPECT_TRUE(session.engine().input.GetKeyDown("R"));  // the script's press
    EXPECT_FALSE(session.quitRequested());
    session.Step(0.25f);
    // The script's press lasted one frame, so the release arrives in frame 3 together with the
    // scripted quit.
    EXPECT_TRUE(session.engine().input.GetKeyUp("R"));
    EXPECT_TRUE(session.quitRequested());
    EXPECT_EQ(session.framesRun(), 3);
    // Three steps of 0.25 s. The quarter is exact in binary, so the sum is exactly 0.75.
    EXPECT_DOUBLE_EQ(session.engine().time.unscaledTime, 0.75);
    // Finish tears the scene down, which is why the probe's mark is in the store, and still
    // describes the objects asked for.
    json dump = session.Finish({"/Probe"});
    EXPECT_EQ(dump["frames"], 3);
    EXPECT_EQ(dump["store"]["probeDestroyed"], 1);
    EXPECT_EQ(dump["objects"]["/Probe"]["name"], "Probe");
    // After Finish there is no scene left to advance, so another Step is refused with an
    // exception.
    EXPECT_THROW(session.Step(0.25f), std::logic_error);
}

}  // namespace
}  // namespace arcade
