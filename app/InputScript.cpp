/*
 * Turns JSON input scripts into lists of events, writes such lists back as JSON, and plays them
 * into the engine's input frame by frame. Reading runs from file text through size and nesting
 * limits and the JSON parser to strict checks of each event, and the first problem found ends it
 * with a BadInput that says where it is. Small tables of actions, keys and touch phases drive
 * those checks, and the phase table serves writing too. Playing keeps a fired flag for each event
 * and a list of releases still owed, so calls have to come once per frame, in frame order.
 */
#include "app/InputScript.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "app/BadInput.h"
#include "engine/platform/Files.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/text/DidYouMean.h"
#include "engine/text/JsonNesting.h"

namespace arcade {

namespace {

using nlohmann::json;

// How a value looked, for messages: numbers and booleans as written, the rest by type.
std::string Found(const json& value) {
    // The value is quoted as JSON text, so true reads as true and 1.5 as 1.5.
    if (value.is_number() || value.is_boolean()) return value.dump();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // A string longer than 40 bytes falls through to the bare type name, which keeps the
        // one-line message short.
        if (text.size() <= 40) return "the string " + value.dump();
    }
    return engine::JsonTypeName(value);
}

// Reports problems of one part of the script, prefixed with where it is.
class Checker {
public:
    explicit Checker(std::string where) : where_(std::move(where)) {}

    // Being noreturn lets callers treat the code after a failed check as unreachable: ReadPhase
    // ends on this call without a return, and ParseEvent dereferences its action pointer after it.
    [[noreturn]] void Fail(const std::string& message) const {
        throw BadInput(where_ + ": " + message);
    }

    // A whole number from `minimum` up (to `maximum` when given).
    long long WholeNumber(const json& value, const char* key, long long minimum,
                          std::optional<long long> maximum = std::nullopt,
                          const char* meaning = "") const {
        // A number above the long long range, such as 9223372036854775808, is held as unsigned and
        // would turn negative when read as long long, so it is ruled out first. A number written
        // with a fraction, even 10.0, is not an integer here and is refused as well.
        bool fits = value.is_number_integer() &&
                    (!value.is_number_unsigned() ||
                     value.get<unsigned long long>() <=
                         static_cast<unsigned long long>(std::numeric_limits<long long>::max()));
        // The order matters: the value is read as long long only once it is known to fit.
        if (!fits || value.get<long long>() < minimum ||
            (maximum && value.get<long long>() > *maximum)) {
            std::string range = maximum ? fmt::format("from {} to {}", minimum, *maximum)
                                        : fmt::format(">= {}", minimum);
            // The range and `meaning` are joined without a space, so a caller's `meaning` has to
            // bring its own leading blank.
            Fail(fmt::format("\"{}\" must be a whole number {}{}, found {}", key, range, meaning,
                             Found(value)));
        }
        return value.get<long long>();
    }

    double Number(const json& value, const char* key, const char* meaning) const {
        // Infinity and NaN cannot be written in JSON text, but a document built in code can hold
        // them, hence the finiteness test.
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            Fail(fmt::format("\"{}\" must be {}, found {}", key, meaning, Found(value)));
        return value.get<double>();
    }

    // A number a float holds: a larger one would turn into infinity.
    float FloatNumber(const json& value, const char* key, const char* meaning) const {
        double number = Number(value, key, meaning);
        // The comparison is made on the double, before narrowing. For example 1e39 is a fine
        // double but exceeds the largest float, about 3.4e38, and is refused here.
        if (std::abs(number) > std::numeric_limits<float>::max())
            Fail(fmt::format("\"{}\" must be {} within the range of a float, found {}", key,
                             meaning, Found(value)));
        return static_cast<float>(number);
    }

    std::string Name(const json& value, const char* key, const char* meaning) const {
        // Refusing the empty string is what lets ParseEvent look at the first character of a click
        // path without a length check.
        if (!value.is_string() || value.get<std::string>().empty())
            Fail(fmt::format("\"{}\" must be {}, found {}", key, meaning, Found(value)));
        return value.get<std::string>();
    }

    bool Boolean(const json& value, const char* key) const {
        if (!value.is_boolean())
            Fail(fmt::format("\"{}\" must be true or false, found {}", key, Found(value)));
        return value.get<bool>();
    }

    // The size is tested before the elements are touched, and the loop stops at the first bad one.
    // The limit check is written as <= so that a NaN fails it too.
    engine::Vector2 Position(const json& value, const char* key) const {
        bool ok = value.is_array() && value.size() == 2;
        for (size_t i = 0; ok && i < 2; ++i)
            ok = value[i].is_number() &&
                 std::abs(value[i].get<double>()) <= std::numeric_limits<float>::max();
        if (!ok)
            Fail(fmt::format("\"{}\" must be a screen position [x, y], found {}", key,
                             Found(value)));
        return {value[0].get<float>(), value[1].get<float>()};
    }

private:
    std::string where_;
};

// One row per action: `key` is both the JSON key that selects the action and the one that holds
// its main value, while `modifiers` lists what else may stand beside it. "frame" and "time" are
// left out because every action takes one of them.
struct ActionKeys {
    ScriptEvent::Action action;
    const char* key;
    std::set<std::string> modifiers;  // further keys this action takes
    const char* modifierHint;
};

// A new action needs a row here, its keys in EventKeys, a case in ParseEvent, EventDocument and
// QueueDue, and its name in the "needs one action" message. The row order decides which two
// actions a "more than one action" message names.
const std::vector<ActionKeys>& Actions() {
    static const std::vector<ActionKeys> actions = {
        {ScriptEvent::Action::Click, "click", {}, "it takes no other keys"},
        {ScriptEvent::Action::Key, "key", {"down"}, "it takes \"down\""},
        {ScriptEvent::Action::Touch,
         "touch",
         {"phase", "finger"},
         "it takes \"phase\" and \"finger\""},
        {ScriptEvent::Action::Mouse,
         "mouse",
         {"button", "down"},
         "it takes \"button\" and \"down\""},
        {ScriptEvent::Action::Axis, "axis", {"value"}, "it takes \"value\""},
        {ScriptEvent::Action::Scroll, "scroll", {}, "it takes no other keys"},
        {ScriptEvent::Action::App, "app", {}, "it takes no other keys"},
        {ScriptEvent::Action::Screen, "screen", {}, "it takes no other keys"},
        {ScriptEvent::Action::Quit, "quit", {}, "it takes no other keys"},
    };
    return actions;
}

// Holds every key any event may use, whatever its action. A modifier added to Actions but not here
// would be refused as unknown before the table of actions is consulted.
const std::set<std::string>& EventKeys() {
    static const std::set<std::string> keys = {
        "frame", "time",   "click", "key",  "touch", "mouse",  "axis",   "scroll",
        "app",   "screen", "quit",  "down", "phase", "finger", "button", "value"};
    return keys;
}

// ReadPhase looks a name up here and PhaseName looks a phase up, so both directions stay in step
// and a written script reads back the same.
const std::vector<std::pair<std::string, engine::TouchPhase>>& Phases() {
    static const std::vector<std::pair<std::string, engine::TouchPhase>> phases = {
        {"began", engine::TouchPhase::Began},           {"moved", engine::TouchPhase::Moved},
        {"stationary", engine::TouchPhase::Stationary}, {"ended", engine::TouchPhase::Ended},
        {"canceled", engine::TouchPhase::Canceled},
    };
    return phases;
}

// The names are gathered while searching, so the list is complete exactly when no phase matched
// and a suggestion is needed. A value that is not a string gets no suggestion.
engine::TouchPhase ReadPhase(const json& value, const Checker& check) {
    std::vector<std::string> names;
    for (const auto& [name, phase] : Phases()) {
        if (value.is_string() && value.get<std::string>() == name) return phase;
        names.push_back(name);
    }
    check.Fail("\"phase\" must be one of began, moved, stationary, ended, canceled, found " +
               Found(value) +
               (value.is_string() ? engine::DidYouMean(value.get<std::string>(), names) : ""));
}

// The keys by name, the letters and digits as ranges.
std::string KeyList() {
    std::string list;
    // Names of one character are skipped because the closing ranges stand for them. Each longer
    // name brings its own comma, so the ranges can follow directly.
    for (const std::string& key : engine::Input::KeyNames())
        if (key.size() > 1) list += key + ", ";
    return list + "A to Z, 0 to 9";
}

// The match is exact, so case counts: "r" does not match "R".
bool Known(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The mouse buttons a window gives: 0 left (also a touch), 1 right, 2 middle.
constexpr int kLastMouseButton = 2;
// Larger than any screen, small enough that a frame buffer of it can be made.
constexpr long long kMaxScreenSide = 16384;

// Checks run from general to particular: object, known keys, when it fires, which action, which
// modifiers, then the values. Each later step relies on the earlier ones having passed.
ScriptEvent ParseEvent(const json& event, const Checker& check) {
    if (!event.is_object())
        check.Fail(
            "an event must be a JSON object such as {\"frame\": 10, \"key\": \"R\"}, found " +
            Found(event));
    // Unknown keys are reported before anything else, so a misspelt "clik" gets a suggestion
    // instead of the less helpful message that an action is missing.
    for (const auto& [key, value] : event.items())
        if (!EventKeys().contains(key))
            check.Fail(
                fmt::format("unknown key \"{}\"{}", key,
                            engine::DidYouMean(key, {EventKeys().begin(), EventKeys().end()})));

    ScriptEvent out;
    bool hasFrame = event.contains("frame"), hasTime = event.contains("time");
    if (!hasFrame && !hasTime)
        check.Fail("needs \"frame\" (a frame number) or \"time\" (seconds) to say when it fires");
    if (hasFrame && hasTime) check.Fail("has both \"frame\" and \"time\"; give only one");
    // Looking up an absent key in a const json object is undefined behaviour, so each optional key
    // is read only after contains() has confirmed it.
    if (hasFrame)
        out.frame =
            check.WholeNumber(event["frame"], "frame", 1, std::nullopt, " (frame 1 is the first)");
    if (hasTime) out.time = check.Number(event["time"], "time", "a number of seconds >= 0");
    // Number() accepts any finite value, so the lower limit is tested separately. Zero is allowed
    // and is due at the first call.
    if (out.time && *out.time < 0)
        check.Fail(fmt::format("\"time\" must be a number of seconds >= 0, found {}",
                               Found(event["time"])));

    // The loop goes on after a match, since only a full pass shows that there is no second action.
    const ActionKeys* action = nullptr;
    for (const ActionKeys& candidate : Actions()) {
        if (!event.contains(candidate.key)) continue;
        if (action)
            check.Fail(
                fmt::format("has more than one action (\"{}\" and \"{}\"); give each its own event",
                            action->key, candidate.key));
        action = &candidate;
    }
    if (!action)
        check.Fail(
            "needs one action: \"click\", \"key\", \"touch\", \"mouse\", \"axis\", "
            "\"scroll\", \"app\", \"screen\" or \"quit\"");
    // Every key is known by now, but it may belong to another action: {"frame": 5, "click": "/A",
    // "down": true} gets this far and fails here, because "click" takes no modifiers.
    for (const auto& [key, value] : event.items()) {
        if (key == "frame" || key == "time" || key == action->key) continue;
        if (!action->modifiers.contains(key))
            check.Fail(fmt::format("\"{}\" does not apply to an event with \"{}\" ({})", key,
                                   action->key, action->modifierHint));
    }

    out.action = action->action;
    const json& main = event[action->key];
    switch (out.action) {
        case ScriptEvent::Action::Click:
            out.name = check.Name(main, "click", "an object path such as \"/Canvas/PlayButton\"");
            if (out.name[0] != '/')
                check.Fail(fmt::format("\"click\" must be an object path starting with /, found {}",
                                       Found(main)));
            break;
        case ScriptEvent::Action::Key:
            out.name = check.Name(main, "key", "a key name such as \"R\" or \"Left\"");
            if (!Known(out.name, engine::Input::KeyNames()))
                check.Fail(fmt::format("unknown key {}; the keys are {}{}", main.dump(), KeyList(),
                                       engine::DidYouMean(out.name, engine::Input::KeyNames())));
            // Leaving `down` unset is meaningful: it marks a press that the player releases by
            // itself at its next call.
            if (event.contains("down")) out.down = check.Boolean(event["down"], "down");
            break;
        case ScriptEvent::Action::Touch:
            out.position = check.Position(main, "touch");
            if (!event.contains("phase"))
                check.Fail(
                    "\"touch\" needs a \"phase\" (began, moved, stationary, ended or canceled)");
            out.phase = ReadPhase(event["phase"], check);
            // The limit of 99 keeps the cast to int lossless. Without "finger" the event keeps
            // finger 0.
            if (event.contains("finger"))
                out.finger = static_cast<int>(check.WholeNumber(event["finger"], "finger", 0, 99));
            break;
        case ScriptEvent::Action::Mouse:
            out.position = check.Position(main, "mouse");
            if (event.contains("button")) {
                out.button = static_cast<int>(check.WholeNumber(event["button"], "button", 0,
                                                                kLastMouseButton,
                                                                " (0 left, 1 right, 2 middle)"));
            }
            if (event.contains("down")) {
                // The button is read first because this check depends on it. Without a button the
                // event only moves the pointer, and "down" would have nothing to act on.
                if (!out.button)
                    check.Fail("\"down\" with \"mouse\" needs a \"button\" to press or release");
                out.down = check.Boolean(event["down"], "down");
            }
            break;
        case ScriptEvent::Action::Axis:
            out.name = check.Name(main, "axis", "an axis name such as \"Horizontal\"");
            if (!Known(out.name, engine::Input::AxisNames()))
                check.Fail(fmt::format("unknown axis {}; the axes are {}{}", main.dump(),
                                       fmt::join(engine::Input::AxisNames(), ", "),
                                       engine::DidYouMean(out.name, engine::Input::AxisNames())));
            if (!event.contains("value")) check.Fail("\"axis\" needs a \"value\"");
            out.value = check.FloatNumber(event["value"], "value", "a number");
            break;
        case ScriptEvent::Action::Scroll:
            out.value = check.FloatNumber(main, "scroll", "a number of wheel notches");
            break;
        case ScriptEvent::Action::App:
            // A json value that is not a string compares unequal to both words, so numbers and
            // null end up in this message as well. Only a string is read as one for the
            // suggestion.
            if (main != "hidden" && main != "shown")
                check.Fail("\"app\" must be \"hidden\" or \"shown\", found " + Found(main) +
                           (main.is_string()
                                ? engine::DidYouMean(main.get<std::string>(), {"hidden", "shown"})
                                : ""));
            out.shown = main == "shown";
            break;
        // The braces give `ok` its own scope; without them the jump to the next case label would
        // cross its initialisation and not compile.
        case ScriptEvent::Action::Screen: {
            bool ok = main.is_array() && main.size() == 2;
            // An unsigned number too large for long long reads as negative, so the lower limit
            // catches it. For instance 18446744073709551615 becomes -1 and is refused.
            for (size_t i = 0; ok && i < 2; ++i)
                ok = main[i].is_number_integer() && main[i].get<long long>() >= 1 &&
                     main[i].get<long long>() <= kMaxScreenSide;
            if (!ok)
                check.Fail(fmt::format(
                    "\"screen\" must be a size in pixels [width, height], each from 1 to {}, "
                    "found {}",
                    kMaxScreenSide, Found(main)));
            out.screen = {main[0].get<int>(), main[1].get<int>()};
            break;
        }
        case ScriptEvent::Action::Quit:
            // "quit": false is refused rather than ignored, so a quit event in a script is one
            // that quits.
            if (!main.is_boolean() || !main.get<bool>())
                check.Fail("\"quit\" must be true, found " + Found(main));
            break;
    }
    return out;
}

}  // namespace

// A value that is not in the table gives an empty string.
std::string PhaseName(engine::TouchPhase phase) {
    for (const auto& [name, known] : Phases())
        if (known == phase) return name;
    return {};
}

// Works on a document already in memory and touches no file, and `source` serves only as the
// prefix of messages. Both top-level keys are optional: without "frames" the count stays unset,
// and without "events" the list is empty.
InputScript ParseInputScript(const nlohmann::json& document, const std::string& source) {
    Checker check(source);
    if (!document.is_object())
        check.Fail(
            "a script is a JSON object such as {\"frames\": 600, \"events\": [...]}, found " +
            Found(document));
    for (const auto& [key, value] : document.items())
        if (key != "frames" && key != "events")
            check.Fail(fmt::format("unknown key \"{}\" (a script has \"frames\" and \"events\"){}",
                                   key, engine::DidYouMean(key, {"frames", "events"})));

    InputScript script;
    // Zero frames are accepted here, although an event's own frame number starts at 1.
    if (document.contains("frames"))
        script.frames = check.WholeNumber(document["frames"], "frames", 0, kMaxFrames);
    if (document.contains("events")) {
        const json& events = document["events"];
        if (!events.is_array())
            check.Fail("\"events\" must be an array of events, found " + Found(events));
        // Each event gets a Checker of its own, which puts its zero-based index into the message:
        // the fourth event reports as events[3].
        for (size_t i = 0; i < events.size(); ++i)
            script.events.push_back(
                ParseEvent(events[i], Checker(fmt::format("{}: events[{}]", source, i))));
    }
    return script;
}

// File and JSON errors are turned into BadInput here, so a caller has a single exception type to
// handle for a script that cannot be used.
InputScript LoadInputScript(const std::filesystem::path& file) {
    std::string shown = file.string();
    std::string text;
    try {
        text = engine::ReadWholeFile(file, engine::kMaxDataFileBytes);
    } catch (const engine::FileError& e) {
        throw BadInput(shown + ": " + e.what());
    }
    // The depth is measured on the raw text, so that a document nested too deeply is refused
    // before the parser builds it.
    if (engine::NestsDeeperThan(text, engine::kMaxJsonNesting))
        throw BadInput(fmt::format("{}: nests objects and arrays deeper than {} levels", shown,
                                   engine::kMaxJsonNesting));
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        // A parse error, or a number beyond a double's range (out_of_range.406).
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." → "parse error at ..."
        if (size_t bracket = what.find("] ");
            what.starts_with("[json.exception") && bracket != std::string::npos)
            what = what.substr(bracket + 2);
        throw BadInput(shown + ": malformed JSON: " + what);
    }
    return ParseInputScript(document, shown);
}

// Applies the same rules as QueueDue to the last frame. With 3 frames of 0.5 s the clock ends at
// 1.5, so an event at 1.5 s still fires, while one at 1.6 s or at frame 4 is reported.
std::string LateEvents(const InputScript& script, long long frames, float frameTime) {
    // Adding up the clock takes one step per frame, up to kMaxFrames of them, so it is skipped
    // when no event uses a time.
    bool timed = std::any_of(script.events.begin(), script.events.end(),
                             [](const ScriptEvent& event) { return event.time.has_value(); });
    // The clock of the last frame, added up as the frames add it.
    double lastTime = 0;
    // Multiplying frames by frameTime would round differently from repeated addition and could
    // misjudge an event that falls right at the end.
    for (long long i = 0; timed && i < frames; ++i) lastTime += frameTime;
    std::vector<std::string> late;
    for (size_t i = 0; i < script.events.size(); ++i) {
        const ScriptEvent& event = script.events[i];
        if (event.frame && *event.frame > frames)
            late.push_back(fmt::format("events[{}] at frame {}", i, *event.frame));
        else if (event.time && *event.time - 1e-6 > lastTime)
            late.push_back(fmt::format("events[{}] at {} s", i, *event.time));
    }
    if (late.empty()) return {};
    return fmt::format("{} come{} after the last frame ({}) and will not fire: {}",
                       late.size() == 1 ? "1 event" : fmt::format("{} events", late.size()),
                       late.size() == 1 ? "s" : "", frames, fmt::join(late, ", "));
}

namespace {

// The reverse of ParseEvent. It writes only keys the event's action accepts, because ParseEvent
// refuses any others.
nlohmann::ordered_json EventDocument(const ScriptEvent& event) {
    nlohmann::ordered_json out;
    // The event must have a frame or a time, since the time is dereferenced without a test. Parsed
    // events have exactly one of them; if both were set, the frame would win.
    if (event.frame)
        out["frame"] = *event.frame;
    else
        out["time"] = *event.time;
    // Two numbers in braces make a JSON array, [x, y], which is the form Position() reads.
    nlohmann::ordered_json position = {event.position.x, event.position.y};
    switch (event.action) {
        case ScriptEvent::Action::Click:
            out["click"] = event.name;
            break;
        case ScriptEvent::Action::Key:
            out["key"] = event.name;
            // An unset `down` is left out instead of being written as true: true would read back
            // as a key held down, without the release that a press brings.
            if (event.down) out["down"] = *event.down;
            break;
        case ScriptEvent::Action::Touch:
            out["touch"] = position;
            out["phase"] = PhaseName(event.phase);
            out["finger"] = event.finger;
            break;
        case ScriptEvent::Action::Mouse:
            out["mouse"] = position;
            if (event.button) out["button"] = *event.button;
            if (event.down) out["down"] = *event.down;
            break;
        case ScriptEvent::Action::Axis:
            out["axis"] = event.name;
            out["value"] = event.value;
            break;
        case ScriptEvent::Action::Scroll:
            out["scroll"] = event.value;
            break;
        case ScriptEvent::Action::App:
            out["app"] = event.shown ? "shown" : "hidden";
            break;
        case ScriptEvent::Action::Screen:
            out["screen"] = {event.screen.width, event.screen.height};
            break;
        case ScriptEvent::Action::Quit:
            out["quit"] = true;
            break;
    }
    return out;
}

}  // namespace

// The ordered json type keeps keys in the order they are added, so "frames" comes before "events"
// and each event starts with when it fires.
nlohmann::ordered_json ScriptDocument(const InputScript& script) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    if (script.frames) document["frames"] = *script.frames;
    // Created explicitly so that a script without events still writes an empty array.
    document["events"] = nlohmann::ordered_json::array();
    for (const ScriptEvent& event : script.events)
        document["events"].push_back(EventDocument(event));
    return document;
}

// Members are initialised in declaration order, so `script_` is filled before `fired_` takes its
// size from it. The parameter has been moved from by then and must not be used for the size.
ScriptPlayer::ScriptPlayer(InputScript script)
    : script_(std::move(script)), fired_(script_.events.size(), false) {}

std::vector<ScriptEvent> ScriptPlayer::QueueDue(long long frame, double unscaledTime,
                                                engine::Input& input) {
    constexpr double kTimeTolerance = 1e-6;
    // exchange() empties the member before the loop below adds to it, so a release noted in this
    // call waits for the next one. Queuing the old releases first also puts the "up" of a key
    // pressed at frame 10 ahead of its new "down" at frame 11.
    for (const Release& release : std::exchange(releases_, {})) {
        if (release.isKey)
            input.QueueKey(release.key, false);
        else
            input.QueueMouseButton(release.button, false);
    }
    std::vector<ScriptEvent> sessionEvents;
    // The whole list is scanned at each call, because events stand in file order, which need not
    // be the order in which they fire.
    for (size_t i = 0; i < script_.events.size(); ++i) {
        const ScriptEvent& event = script_.events[i];
        if (fired_[i]) continue;
        // Using >= rather than equality means that an event whose frame was passed over still
        // fires, at the next call. An event at 1.0 s is due from 0.999999 on, so a clock of
        // 0.9999995 is enough.
        bool due =
            event.frame ? frame >= *event.frame : unscaledTime >= *event.time - kTimeTolerance;
        if (!due) continue;
        fired_[i] = true;
        switch (event.action) {
            case ScriptEvent::Action::Click:
                input.QueueUIClick(event.name);
                break;
            case ScriptEvent::Action::Key:
                input.QueueKey(event.name, event.down.value_or(true));
                // Only an event without "down" owes a release; an explicit true stays down until
                // the script itself sends false. The trailing 0 fills the button field, which is
                // not read for keys.
                if (!event.down) releases_.push_back({true, event.name, 0});
                break;
            case ScriptEvent::Action::Touch:
                input.QueueTouch(event.finger, event.phase, event.position);
                break;
            case ScriptEvent::Action::Mouse:
                // The move is queued ahead of the button, so the press comes after the pointer's
                // new position in the queue.
                input.QueueMouseMove(event.position);
                if (event.button) {
                    input.QueueMouseButton(*event.button, event.down.value_or(true));
                    if (!event.down) releases_.push_back({false, "", *event.button});
                }
                break;
            case ScriptEvent::Action::Axis:
                input.QueueAxis(event.name, event.value);
                break;
            case ScriptEvent::Action::Scroll:
                input.QueueScroll(event.value);
                break;
            // Nothing is queued for these three. The caller gets copies and has to act on them,
            // and since they are marked as fired they are not returned a second time.
            case ScriptEvent::Action::App:
            case ScriptEvent::Action::Screen:
            case ScriptEvent::Action::Quit:
                sessionEvents.push_back(event);
                break;
        }
    }
    return sessionEvents;
}

bool ScriptPlayer::done() const {
    // A final press needs one more call: if the last event is a key press at frame 5, this is
    // false after the call for frame 5 and true after the call for frame 6. A script without
    // events is done from the start.
    if (!releases_.empty()) return false;
    for (bool fired : fired_)
        if (!fired) return false;
    return true;
}

}  // namespace arcade
