/*
 * Checks how a JSON input script is read, refused, written back and played. Text goes through
 * ParseInputScript, or LoadInputScript for a file on disk, and a bad script throws BadInput, whose
 * message the tests compare with the wording they expect. LateEvents is asked which events a run
 * of a given length would miss. The ScriptTiming fixture then drives a ScriptPlayer and an engine
 * Input frame by frame in a fixed order: queue the due events, begin the input frame, take the UI
 * clicks. The timing tests read that Input after each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BadInput.h"
#include "app/InputScript.h"
#include "support/CaseName.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace arcade {
namespace {

using nlohmann::json;

// Takes well-formed JSON only: json::parse throws its own exception type on a syntax error, before
// ParseInputScript is reached. "script.json" is just the label that messages start with; no such
// file is opened.
InputScript Parse(const std::string& text) {
    return ParseInputScript(json::parse(text), "script.json");
}

// The BadInput message for a script, or "" when it parses.
std::string ErrorOf(const std::string& text) {
    // Only BadInput is caught, so another kind of exception escapes and fails the test instead of
    // passing for a refusal.
    try {
        Parse(text);
    } catch (const BadInput& e) {
        return e.what();
    }
    return "";
}

TEST(InputScriptParse, EmptyScriptHasNoEventsAndNoFrameCount) {
    InputScript script = Parse("{}");
    EXPECT_FALSE(script.frames.has_value());
    EXPECT_TRUE(script.events.empty());
    // An explicit 0 is kept as a value: an empty optional does not compare equal to 0, so this
    // would fail if 0 were treated as "not given".
    EXPECT_EQ(Parse(R"({"frames": 0, "events": []})").frames, 0);
}

TEST(InputScriptParse, ReadsEveryKindOfEvent) {
    // The events are deliberately out of time order (frame 40 comes before frame 20), and the
    // indexes below rely on the parser keeping script order.
    InputScript script = Parse(R"({"frames": 900, "events": [
        {"frame": 10, "click": "/Canvas/MainMenuView/PlayButton"},
        {"time": 1.5, "key": "R"},
        {"frame": 12, "key": "Left", "down": true},
        {"frame": 40, "key": "Left", "down": false},
        {"frame": 20, "touch": [270, 480], "phase": "began", "finger": 0},
        {"frame": 21, "touch": [275.5, 470], "phase": "moved", "finger": 2},
        {"frame": 22, "touch": [1, 2], "phase": "stationary"},
        {"frame": 23, "touch": [1, 2], "phase": "ended"},
        {"frame": 24, "touch": [1, 2], "phase": "canceled"},
        {"frame": 25, "mouse": [270, 400]},
        {"frame": 26, "mouse": [270, 400], "button": 0, "down": true},
        {"frame": 27, "mouse": [10, 20], "button": 1},
        {"frame": 30, "axis": "Horizontal", "value": 1.0},
        {"time": 0, "axis": "Vertical", "value": -1},
        {"frame": 40, "quit": true},
        {"frame": 41, "scroll": -1.5},
        {"frame": 42, "app": "hidden"},
        {"frame": 43, "app": "shown"},
        {"frame": 44, "screen": [720, 1280]}]})");
    using A = ScriptEvent::Action;
    ASSERT_EQ(script.frames, 900);
    const std::vector<ScriptEvent>& e = script.events;
    // This must stop the test on a mismatch, since the checks below index up to e[18].
    ASSERT_EQ(e.size(), 19u);

    EXPECT_EQ(e[0].action, A::Click);
    EXPECT_EQ(e[0].frame, 10);
    EXPECT_FALSE(e[0].time.has_value());
    // `name` is shared between actions: the object path of a click, the key of a key event and the
    // axis of an axis event.
    EXPECT_EQ(e[0].name, "/Canvas/MainMenuView/PlayButton");

    EXPECT_EQ(e[1].action, A::Key);
    EXPECT_FALSE(e[1].frame.has_value());
    EXPECT_DOUBLE_EQ(*e[1].time, 1.5);
    EXPECT_EQ(e[1].name, "R");
    EXPECT_FALSE(e[1].down.has_value());  // a press
    // `down` has three states: absent is a press that releases itself, true holds until a later
    // event, and false releases.
    EXPECT_EQ(e[2].down, true);
    EXPECT_EQ(e[3].down, false);

    EXPECT_EQ(e[4].action, A::Touch);
    // Exact comparison works here because 270, 480 and 275.5 are all represented exactly as
    // floats.
    EXPECT_EQ(e[4].position, engine::Vector2(270, 480));
    EXPECT_EQ(e[4].phase, engine::TouchPhase::Began);
    EXPECT_EQ(e[4].finger, 0);
    EXPECT_EQ(e[5].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(e[5].finger, 2);
    EXPECT_EQ(e[5].position, engine::Vector2(275.5f, 470));
    EXPECT_EQ(e[6].phase, engine::TouchPhase::Stationary);
    EXPECT_EQ(e[6].finger, 0);  // the default finger
    EXPECT_EQ(e[7].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(e[8].phase, engine::TouchPhase::Canceled);

    EXPECT_EQ(e[9].action, A::Mouse);
    EXPECT_EQ(e[9].position, engine::Vector2(270, 400));
    // Without a button, a mouse event only moves the pointer.
    EXPECT_FALSE(e[9].button.has_value());
    EXPECT_EQ(e[10].button, 0);
    EXPECT_EQ(e[10].down, true);
    EXPECT_EQ(e[11].button, 1);
    EXPECT_FALSE(e[11].down.has_value());

    EXPECT_EQ(e[12].action, A::Axis);
    EXPECT_EQ(e[12].name, "Horizontal");
    EXPECT_FLOAT_EQ(e[12].value, 1.0f);
    // Time may be 0, while frames are counted from 1 and a "frame" of 0 is refused.
    EXPECT_DOUBLE_EQ(*e[13].time, 0.0);
    EXPECT_FLOAT_EQ(e[13].value, -1.0f);

    EXPECT_EQ(e[14].action, A::Quit);
    EXPECT_EQ(e[14].frame, 40);

    EXPECT_EQ(e[15].action, A::Scroll);
    EXPECT_FLOAT_EQ(e[15].value, -1.5f);
    EXPECT_EQ(e[16].action, A::App);
    EXPECT_FALSE(e[16].shown);
    EXPECT_TRUE(e[17].shown);
    EXPECT_EQ(e[18].action, A::Screen);
    EXPECT_EQ(e[18].screen.width, 720);
    EXPECT_EQ(e[18].screen.height, 1280);

    // Written out, it reads back as it was.
    EXPECT_EQ(
        ParseInputScript(json::parse(ScriptDocument(script).dump()), "again.json").events.size(),
        19u);
    // Comparing documents covers the fields of the events without a field-by-field check. It
    // cannot notice an event that ScriptDocument leaves out, as that would be absent on both
    // sides; the count above covers that case.
    EXPECT_EQ(
        ScriptDocument(ParseInputScript(json::parse(ScriptDocument(script).dump()), "again.json")),
        ScriptDocument(script));
}

// One row of the table of refusals. Rows hold pieces of the message instead of the full text, so
// the wording between the pieces may change without breaking them.
struct BadScript {
    const char* script;
    std::vector<std::string> fragments;  // all must appear in the message
};

class InputScriptBadScripts : public ::testing::TestWithParam<BadScript> {};

// Each message must start with the file's label, stay on one line and contain each of the row's
// fragments.
TEST_P(InputScriptBadScripts, NameTheFileTheEventAndTheProblem) {
    const BadScript& bad = GetParam();
    std::string message = ErrorOf(bad.script);
    // An empty message means the script was accepted; stopping here avoids a list of follow-on
    // failures.
    ASSERT_FALSE(message.empty()) << "accepted: " << bad.script;
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(message.rfind("script.json: ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    for (const std::string& fragment : bad.fragments)
        EXPECT_NE(message.find(fragment), std::string::npos)
            << "missing \"" << fragment << "\" in: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadScripts,
    ::testing::Values(
        // The document.
        BadScript{R"([1, 2])", {"a script is a JSON object", "found an array"}},
        BadScript{
            R"({"frame": 10})",
            {"unknown key \"frame\"", "\"frames\" and \"events\"", "did you mean \"frames\"?"}},
        BadScript{R"({"frames": -1})", {"\"frames\"", "whole number from 0", "found -1"}},
        BadScript{R"({"frames": 2.5})", {"\"frames\"", "found 2.5"}},
        BadScript{R"({"frames": "600"})", {"\"frames\"", "found the string \"600\""}},
        BadScript{R"({"events": {"frame": 1}})", {"\"events\" must be an array"}},
        // Event shape and keys.
        BadScript{R"({"events": [{"frame": 1, "quit": true}, 7]})", {"events[1]: ", "JSON object"}},
        BadScript{R"({"events": [{"frame": 1, "quit": true}, {"frame": 1, "quit": true},
                                 {"frame": 1, "quit": true},
                                 {"frame": 10, "clik": "/Canvas/Play"}]})",
                  {"script.json: events[3]: unknown key \"clik\"; did you mean \"click\"?"}},
        BadScript{R"({"events": [{"frame": 10, "key": "R", "Down": true}]})",
                  {"events[0]: unknown key \"Down\"; did you mean \"down\"?"}},
        // When.
        BadScript{R"({"events": [{"key": "R"}]})", {"events[0]: ", "needs \"frame\"", "\"time\""}},
        BadScript{R"({"events": [{"frame": 3, "time": 1, "key": "R"}]})",
                  {"both \"frame\" and \"time\""}},
        BadScript{R"({"events": [{"frame": 0, "key": "R"}]})", {"\"frame\"", ">= 1", "found 0"}},
        BadScript{R"({"events": [{"frame": -4, "key": "R"}]})", {"\"frame\"", "found -4"}},
        BadScript{R"({"events": [{"frame": 1.5, "key": "R"}]})",
                  {"\"frame\"", "whole number", "found 1.5"}},
        BadScript{R"({"events": [{"frame": "10", "key": "R"}]})",
                  {"\"frame\"", "found the string \"10\""}},
        BadScript{R"({"events": [{"time": -0.5, "key": "R"}]})",
                  {"\"time\"", ">= 0", "found -0.5"}},
        BadScript{R"({"events": [{"time": "soon", "key": "R"}]})",
                  {"\"time\"", "number of seconds"}},
        // Actions.
        BadScript{R"({"events": [{"frame": 1}]})",
                  {"events[0]: needs one action", "\"click\"", "\"quit\""}},
        BadScript{R"({"events": [{"frame": 1, "key": "R", "click": "/A"}]})",
                  {"more than one action", "\"click\"", "\"key\""}},
        BadScript{R"({"events": [{"frame": 1, "key": "R", "phase": "began"}]})",
                  {"\"phase\" does not apply to an event with \"key\""}},
        BadScript{R"({"events": [{"frame": 1, "click": "/A", "down": true}]})",
                  {"\"down\" does not apply to an event with \"click\""}},
        BadScript{R"({"events": [{"frame": 1, "quit": true, "value": 1}]})",
                  {"\"value\" does not apply to an event with \"quit\""}},
        BadScript{R"({"events": [{"frame": 1, "axis": "Horizontal", "down": true}]})",
                  {"\"down\" does not apply to an event with \"axis\"", "it takes \"value\""}},
        // Values.
        BadScript{R"({"events": [{"frame": 1, "click": 3}]})",
                  {"\"click\"", "object path", "found 3"}},
        BadScript{R"({"events": [{"frame": 1, "click": "Canvas/Play"}]})",
                  {"\"click\"", "starting with /"}},
        BadScript{R"({"events": [{"frame": 1, "key": ""}]})", {"\"key\"", "key name"}},
        BadScript{R"({"events": [{"frame": 1, "key": "R", "down": "yes"}]})",
                  {"\"down\" must be true or false"}},
        BadScript{R"({"events": [{"frame": 1, "touch": [1], "phase": "began"}]})",
                  {"\"touch\"", "[x, y]"}},
        BadScript{R"({"events": [{"frame": 1, "touch": [1, "2"], "phase": "began"}]})",
                  {"\"touch\"", "[x, y]"}},
        BadScript{R"({"events": [{"frame": 1, "touch": [1, 2]}]})",
                  {"\"touch\" needs a \"phase\""}},
        BadScript{
            R"({"events": [{"frame": 1, "touch": [1, 2], "phase": "start"}]})",
            {"\"phase\" must be one of began, moved, stationary, ended, canceled", "\"start\""}},
        BadScript{R"({"events": [{"frame": 1, "touch": [1, 2], "phase": "moevd"}]})",
                  {"found the string \"moevd\"; did you mean \"moved\"?"}},
        BadScript{R"({"events": [{"frame": 1, "touch": [1, 2], "phase": "began", "finger": -1}]})",
                  {"\"finger\"", "found -1"}},
        BadScript{R"({"events": [{"frame": 1, "mouse": {"x": 1}}]})", {"\"mouse\"", "[x, y]"}},
        BadScript{R"({"events": [{"frame": 1, "mouse": [1, 2], "down": true}]})",
                  {"\"down\" with \"mouse\" needs a \"button\""}},
        BadScript{R"({"events": [{"frame": 1, "mouse": [1, 2], "button": "left"}]})",
                  {"\"button\"", "whole number"}},
        BadScript{R"({"events": [{"frame": 1, "axis": "Horizontal"}]})",
                  {"\"axis\" needs a \"value\""}},
        BadScript{R"({"events": [{"frame": 1, "axis": "Horizontal", "value": "1"}]})",
                  {"\"value\" must be a number"}},
        BadScript{R"({"events": [{"frame": 1, "axis": "Horizontal", "value": 1e39}]})",
                  {"\"value\" must be a number within the range of a float", "found 1e+39"}},
        BadScript{R"({"events": [{"frame": 1, "touch": [1e39, 2], "phase": "began"}]})",
                  {"\"touch\"", "[x, y]"}},
        BadScript{R"({"events": [{"frame": 1, "axis": 5, "value": 1}]})",
                  {"\"axis\"", "axis name"}},
        BadScript{R"({"events": [{"frame": 1, "quit": false}]})",
                  {"\"quit\" must be true", "found false"}},
        // Names the game does not know would do nothing at all.
        BadScript{R"({"events": [{"frame": 1, "key": "Lft"}]})",
                  {"unknown key \"Lft\"", "Left, Right, Up, Down", "LeftShift", "A to Z, 0 to 9",
                   "; did you mean \"Left\"?"}},
        BadScript{R"({"events": [{"frame": 1, "key": "a"}]})",
                  {"unknown key \"a\"", "; did you mean \"A\"?"}},
        BadScript{R"({"events": [{"frame": 1, "axis": "Horizntal", "value": 1}]})",
                  {"unknown axis \"Horizntal\"",
                   "Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel",
                   "; did you mean \"Horizontal\"?"}},
        BadScript{R"({"events": [{"frame": 1, "mouse": [1, 2], "button": 3}]})",
                  {"\"button\"", "from 0 to 2", "0 left", "1 right", "2 middle", "found 3"}},
        BadScript{R"({"frames": 100000001})", {"\"frames\"", "from 0 to 100000000"}},
        BadScript{R"({"events": [{"frame": 1, "scroll": "up"}]})",
                  {"\"scroll\" must be a number of wheel notches"}},
        BadScript{R"({"events": [{"frame": 1, "app": "gone"}]})",
                  {"\"app\" must be \"hidden\" or \"shown\"", "\"gone\""}},
        BadScript{R"({"events": [{"frame": 1, "app": "shwon"}]})",
                  {"found the string \"shwon\"; did you mean \"shown\"?"}},
        BadScript{R"({"events": [{"frame": 1, "screen": [0, 960]}]})",
                  {"\"screen\" must be a size in pixels [width, height]", "from 1 to 16384"}},
        BadScript{R"({"events": [{"frame": 1, "app": "shown", "value": 1}]})",
                  {"\"value\" does not apply to an event with \"app\""}}),
    testing_support::TextCaseName<&BadScript::script>());

// `events` is the JSON array alone; the test wraps it in a script and passes `frames` separately,
// as the length of the run.
struct LateCase {
    const char* events;
    long long frames;
    const char* late;  // the whole line, or "" when nothing is late
};

class InputScriptLateEvents : public ::testing::TestWithParam<LateCase> {};

TEST_P(InputScriptLateEvents, AreNamedInOneLine) {
    const LateCase& c = GetParam();
    // The script has no "frames" of its own, so the number passed to LateEvents is the only run
    // length in play.
    InputScript script = Parse(std::string(R"({"events": )") + c.events + "}");
    // The whole line is compared, so the singular or plural wording, the order of events and the
    // number format are fixed here.
    EXPECT_EQ(LateEvents(script, c.frames, 1.0f / 60.0f), c.late);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptLateEvents,
    ::testing::Values(
        LateCase{R"([{"frame": 600, "key": "R"}, {"time": 10, "key": "R"}])", 600, ""},
        LateCase{
            R"([{"frame": 601, "key": "R"}])", 600,
            "1 event comes after the last frame (600) and will not fire: events[0] at frame 601"},
        LateCase{
            R"([{"frame": 2, "key": "R"}, {"time": 10.05, "key": "R"}, {"frame": 9, "quit": true}])",
            8,
            "2 events come after the last frame (8) and will not fire: events[1] at 10.05 s, "
            "events[2] at frame 9"},
        LateCase{R"([{"time": 0.1, "key": "R"}])", 6, ""},
        LateCase{R"([{"time": 0.11, "key": "R"}])", 6,
                 "1 event comes after the last frame (6) and will not fire: events[0] at 0.11 s"}),
    testing_support::TextCaseName<&LateCase::events>());

// The README's list is where a script writer looks the names up.
TEST(InputScriptNames, TheReadmeListsEveryKeyAndAxisAScriptTakes) {
    std::string readme = testing_support::ReadText(
        std::filesystem::path(ARCADE_ASSETS_DIR).parent_path() / "README.md");
    // Stops early on an empty text, which would otherwise give one failure for each name.
    ASSERT_FALSE(readme.empty());
    std::vector<std::string> names = engine::Input::AxisNames();
    // One-character keys are skipped because the README gives letters and digits as ranges, not
    // one by one.
    for (const std::string& key : engine::Input::KeyNames())
        if (key.size() > 1) names.push_back(key);
    // The loop below puts a backtick on each side, so A`..`Z is searched for as `A`..`Z`, the way
    // the range is written in Markdown.
    names.insert(names.end(), {"A`..`Z", "0`..`9"});  // the letters and digits as ranges
    for (const std::string& name : names)
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
}

TEST(InputScriptLoad, ReadsAFileAndNamesItInErrors) {
    support::ScratchFolder folder("arcade-script");
    std::string good = folder / "good.json";
    testing_support::WriteText(good, R"({"frames": 5, "events": [{"frame": 2, "key": "R"}]})");
    InputScript script = LoadInputScript(good);
    EXPECT_EQ(script.frames, 5);
    ASSERT_EQ(script.events.size(), 1u);

    // The counterpart of ErrorOf for files: the BadInput message, or "" when the file loads.
    auto messageFor = [](const std::string& file) -> std::string {
        try {
            LoadInputScript(file);
        } catch (const BadInput& e) {
            return e.what();
        }
        return "";
    };
    std::string missing = folder / "missing.json";
    // The path given by the caller opens the message, where the tests above have the fixed label
    // "script.json".
    EXPECT_EQ(messageFor(missing), missing + ": cannot be read");

    std::string malformed = folder / "malformed.json";
    testing_support::WriteText(malformed, "{\"events\": [\n  {\"frame\": 1,}\n]}");
    std::string message = messageFor(malformed);
    EXPECT_EQ(message.rfind(malformed + ": malformed JSON: ", 0), 0u) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    // The JSON library starts its messages with a tag such as [json.exception.parse_error.101],
    // which must not reach the user.
    EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;

    std::string overflowing = folder / "overflowing.json";
    // 1e400 is correct JSON syntax but exceeds the largest double, about 1.8e308. The library
    // reports that with a different exception type from a syntax error, so the loader must handle
    // both to give a BadInput here.
    testing_support::WriteText(overflowing, R"({"frames": 1e400})");
    EXPECT_EQ(messageFor(overflowing),
              overflowing + ": malformed JSON: number overflow parsing '1e400'");

    std::string invalid = folder / "invalid.json";
    // Unlike the files before it, this one parses as JSON and breaks a rule of the script, so the
    // event's index follows the path.
    testing_support::WriteText(invalid, R"({"events": [{"frame": 1, "clik": "/A"}]})");
    EXPECT_EQ(messageFor(invalid),
              invalid + ": events[0]: unknown key \"clik\"; did you mean \"click\"?");

    std::string deep = folder / "deep.json";
    // The brackets nest 10001 levels deep with the outer object. The refusal must come as a normal
    // message, not as a stack overflow from recursion.
    testing_support::WriteText(
        deep, R"({"events": )" + std::string(10000, '[') + std::string(10000, ']') + "}");
    EXPECT_EQ(messageFor(deep), deep + ": nests objects and arrays deeper than 100 levels");
    // The device never ends, so this returns only if the type of the file is checked before its
    // contents are read.
    EXPECT_EQ(messageFor("/dev/zero"), "/dev/zero: is not a regular file");
}

// Plays a script the way the engine would: before frame n, with the time frame n will have,
// then starts the frame's input.
class ScriptTiming : public ::testing::Test {
protected:
    // Replaces the player and sets the clock back to zero, so a test may call it more than once.
    // `input_` is not reset: held keys, axis values and touches carry over from the earlier
    // script.
    void Start(const std::string& script, float frameTime = 1.0f / 60.0f) {
        player_.emplace(Parse(script));
        frameTime_ = frameTime;
        frame_ = 0;
        time_ = 0;
    }
    // Runs one frame; returns whether a quit was due.
    bool Frame() {
        // Counting up before the call makes the first frame number 1, with a time of one frameTime
        // and not 0.
        ++frame_;
        time_ += frameTime_;  // as Engine::Frame adds the float delta to the double clock
        // Queueing has to come before BeginFrame, so that an event for frame n is seen by the game
        // in frame n and not one frame later. The returned events are those left for the caller to
        // act on, a quit among them.
        sessionEvents_ = player_->QueueDue(frame_, time_, input_);
        input_.BeginFrame();
        // Taking the clicks also empties the queue, so `clicks_` holds the clicks of this frame
        // alone.
        clicks_ = input_.TakeUIClicks();
        return std::any_of(sessionEvents_.begin(), sessionEvents_.end(), [](const ScriptEvent& e) {
            return e.action == ScriptEvent::Action::Quit;
        });
    }
    // The frames (1-based) at which `seen` holds, over `frames` frames.
    template <class F>
    std::vector<long long> FramesWhere(int frames, F seen) {
        // Goes on from the current frame, so the numbers count from 1 only right after Start.
        // `seen` is asked after each frame has been run.
        std::vector<long long> found;
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (seen()) found.push_back(frame_);
        }
        return found;
    }

    // Empty until Start fills it; Frame dereferences it without a check, so each test must call
    // Start first.
    std::optional<ScriptPlayer> player_;
    engine::Input input_;
    std::vector<std::string> clicks_;
    std::vector<ScriptEvent> sessionEvents_;
    long long frame_ = 0;
    // A double that sums float steps, so it drifts slightly from frame_ * frameTime; the rounding
    // test below depends on this.
    double time_ = 0;
    float frameTime_ = 0;
};

using Frames = std::vector<long long>;

TEST_F(ScriptTiming, FrameEventsFireAtTheirFrameOnly) {
    Start(R"({"events": [{"frame": 1, "click": "/A"}, {"frame": 3, "click": "/B"}]})");
    // Five frames are run, so a click that fired again after frame 3 would show up too.
    EXPECT_EQ(FramesWhere(5, [&] { return !clicks_.empty(); }), (Frames{1, 3}));
}

TEST_F(ScriptTiming, ClicksReachTheUIQueueInScriptOrder) {
    // /B is written before /A, so sorting the clicks by name would be noticed.
    Start(R"({"events": [{"frame": 2, "click": "/B"}, {"frame": 2, "click": "/A"}]})");
    Frame();
    EXPECT_TRUE(clicks_.empty());
    Frame();
    EXPECT_EQ(clicks_, (std::vector<std::string>{"/B", "/A"}));
    Frame();
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(ScriptTiming, TimeEventsFireAtTheFirstFrameWhoseTimeIsReached) {
    // At 60 frames a second: 0 → frame 1, 0.5 → frame 30, 1.5 → frame 90, 1.51 → frame 91.
    Start(R"({"events": [{"time": 0, "click": "/A"}, {"time": 0.5, "click": "/B"},
                         {"time": 1.5, "click": "/C"}, {"time": 1.51, "click": "/D"}]})");
    // An event fires at the first frame whose time is not less than its own: 1.51 * 60 is 90.6, so
    // frame 90 is too early and frame 91 takes it. Time 0 has already passed at frame 1, the first
    // one played.
    EXPECT_EQ(FramesWhere(120, [&] { return !clicks_.empty(); }), (Frames{1, 30, 90, 91}));
}

TEST_F(ScriptTiming, TimeEventsAreNotPushedLateByFloatRounding) {
    // 0.7f is a little below 0.7, so two frames add up to just under 1.4 seconds.
    Start(R"({"events": [{"time": 1.4, "click": "/A"}, {"time": 0.75, "click": "/B"}]})", 0.7f);
    // The sum is about 1.39999998, yet 1.4 must count as reached, so the comparison needs a small
    // tolerance. 0.75 comes after frame 1 at 0.7, so both clicks land in frame 2 and give a single
    // entry.
    EXPECT_EQ(FramesWhere(4, [&] { return !clicks_.empty(); }), (Frames{2}));
    // Here the clock at frame 2 is a real 0.01 s short, which the tolerance must not cover: the
    // click waits for frame 3, at about 2.1 s.
    Start(R"({"events": [{"time": 1.41, "click": "/A"}]})", 0.7f);
    EXPECT_EQ(FramesWhere(4, [&] { return !clicks_.empty(); }), (Frames{3}));
}

TEST_F(ScriptTiming, AKeyPressIsDownOneFrameAndUpTheNext) {
    Start(R"({"events": [{"frame": 3, "key": "R"}]})");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Frame();
        // Joins the three states into one word per frame, so that a single comparison checks their
        // combination as well as their timing.
        seen.push_back(std::string(input_.GetKeyDown("R") ? "down" : "") +
                       (input_.GetKey("R") ? "held" : "") + (input_.GetKeyUp("R") ? "up" : ""));
    }
    // In the frame of the press the key is both newly down and held; in the next one it is up and
    // no longer held, with no release event in the script.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "downheld", "up", ""}));
}

TEST_F(ScriptTiming, AKeyPressAtATime) {
    Start(R"({"events": [{"time": 1.5, "key": "R"}]})");
    // 1.5 s at 60 frames a second is frame 90. A press set by time has the same one-frame edge as
    // one set by frame.
    EXPECT_EQ(FramesWhere(100, [&] { return input_.GetKeyDown("R"); }), (Frames{90}));
}

TEST_F(ScriptTiming, HeldKeysStayDownUntilReleased) {
    Start(R"({"events": [{"frame": 2, "key": "Left", "down": true},
                         {"frame": 5, "key": "Left", "down": false}]})");
    Frames held, pressed, released;
    for (int i = 0; i < 7; ++i) {
        Frame();
        if (input_.GetKey("Left")) held.push_back(frame_);
        if (input_.GetKeyDown("Left")) pressed.push_back(frame_);
        if (input_.GetKeyUp("Left")) released.push_back(frame_);
    }
    // The frame of the release does not count as held: down at 2 and up at 5 gives 2, 3 and 4.
    // Without the second event the key would stay held.
    EXPECT_EQ(held, (Frames{2, 3, 4}));
    EXPECT_EQ(pressed, (Frames{2}));
    EXPECT_EQ(released, (Frames{5}));
}

TEST_F(ScriptTiming, MouseMovesAndButtons) {
    Start(R"({"events": [{"frame": 1, "mouse": [10, 20]},
                         {"frame": 2, "mouse": [30, 40], "button": 0, "down": true},
                         {"frame": 4, "mouse": [50, 60], "button": 0, "down": false},
                         {"frame": 5, "mouse": [70, 80], "button": 1}]})");
    Frame();
    // The pointer is a three-part vector whose z is 0; a move alone leaves the buttons as they
    // were.
    EXPECT_EQ(input_.mousePosition(), engine::Vector3(10, 20, 0));
    EXPECT_FALSE(input_.GetMouseButton(0));
    Frame();
    // The position and the button of one event take effect in the same frame, so a click lands
    // where the event says and not at the previous position.
    EXPECT_EQ(input_.mousePosition(), engine::Vector3(30, 40, 0));
    EXPECT_TRUE(input_.GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(input_.GetMouseButton(0));
    // GetMouseButtonDown marks the change only, so it is false again while the button is still
    // held.
    EXPECT_FALSE(input_.GetMouseButtonDown(0));
    Frame();
    // In the frame of the release, "up" is true and "held" is already false, as with keys.
    EXPECT_TRUE(input_.GetMouseButtonUp(0));
    EXPECT_FALSE(input_.GetMouseButton(0));
    Frame();  // a press of button 1: down now, up at the next frame
    EXPECT_TRUE(input_.GetMouseButtonDown(1));
    EXPECT_EQ(input_.mousePosition(), engine::Vector3(70, 80, 0));
    Frame();
    EXPECT_TRUE(input_.GetMouseButtonUp(1));
    // By frame 6 the last event has fired and the release that follows its press has been sent, so
    // the player has nothing left.
    EXPECT_TRUE(player_->done());
}

TEST_F(ScriptTiming, TouchesFollowTheirPhases) {
    Start(R"({"events": [{"frame": 1, "touch": [100, 200], "phase": "began", "finger": 3},
                         {"frame": 2, "touch": [110, 190], "phase": "moved", "finger": 3},
                         {"frame": 4, "touch": [110, 190], "phase": "ended", "finger": 3}]})");
    Frame();
    // Must stop the test when there is no touch, since GetTouch(0) would have none to return.
    ASSERT_EQ(input_.touchCount(), 1);
    // GetTouch takes a position in the list of current touches, not a finger id: finger 3 is the
    // only touch, so it sits at index 0.
    EXPECT_EQ(input_.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(input_.GetTouch(0).position, engine::Vector2(100, 200));
    Frame();
    EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Moved);
    // The delta is the new position minus the previous one: (110, 190) - (100, 200) = (10, -10).
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, engine::Vector2(10, -10));
    Frame();
    // The script has no event for frame 3; a finger that is down and not mentioned becomes
    // Stationary.
    EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Stationary);
    Frame();
    // An ended touch is still listed for that one frame, so the game can see the phase, and is
    // gone in the next.
    EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(ScriptTiming, AxesKeepTheirValue) {
    // The second event is set by time: 0.05 s at 60 frames a second is frame 3, so events by frame
    // and by time act on the same axis in turn.
    Start(R"({"events": [{"frame": 2, "axis": "Horizontal", "value": 0.5},
                         {"time": 0.05, "axis": "Horizontal", "value": -1}]})");
    std::vector<float> values;
    for (int i = 0; i < 4; ++i) {
        Frame();
        values.push_back(input_.GetAxis("Horizontal"));
    }
    // An axis is 0 until its first event and then holds its value until another event changes it;
    // frame 4 has no event and still reads -1.
    EXPECT_EQ(values, (std::vector<float>{0, 0.5f, -1, -1}));
}

TEST_F(ScriptTiming, QuitIsReportedAtItsFrame) {
    Start(R"({"events": [{"frame": 3, "quit": true}]})");
    // Frame returns true only in the frame where the quit falls due. The last call shows that it
    // is not repeated, so a caller must act on it at once.
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
}

TEST_F(ScriptTiming, ACallAfterAFrameWasSkippedStillFiresItsEvents) {
    // A caller that jumps frames (a window catching up) loses no events.
    Start(R"({"events": [{"frame": 2, "click": "/A"}, {"frame": 3, "click": "/B"}]})");
    // Calls the player directly, jumping from the start to frame 5. Both events are due because
    // their frames are not later than 5, and they still come out in script order.
    player_->QueueDue(5, 5 / 60.0, input_);
    // No BeginFrame has run here, so the clicks are available as soon as they are queued.
    EXPECT_EQ(input_.TakeUIClicks(), (std::vector<std::string>{"/A", "/B"}));
    EXPECT_TRUE(player_->done());
}

}  // namespace
}  // namespace arcade
