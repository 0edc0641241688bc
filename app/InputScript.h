#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace arcade {

// One scripted input event. It fires at a frame number (frame 1 is the first frame run) or at
// the first frame whose unscaled time is at least `time` seconds.
struct ScriptEvent {
    enum class Action { Click, Key, Touch, Mouse, Axis, Scroll, App, Screen, Quit };

    Action action = Action::Quit;
    std::optional<long long> frame;
    std::optional<double> time;

    // Click: the object path of the button. Key: the key name. Axis: the axis name.
    std::string name;
    // Key, and Mouse with a button: true = goes down, false = goes up, unset = a press
    // (down at this frame, up at the next one).
    std::optional<bool> down;
    // Touch and Mouse: screen position.
    engine::Vector2 position{0, 0};
    // Touch.
    engine::TouchPhase phase = engine::TouchPhase::Began;
    int finger = 0;
    // Mouse: the button, if the event presses or releases one (otherwise it only moves).
    std::optional<int> button;
    // Axis: its value. Scroll: wheel notches.
    float value = 0;
    // App: whether it is shown (false: hidden, as a minimised window).
    bool shown = true;
    // Screen: the new size in pixels, as a resized window has it.
    engine::Screen screen;
};

// A parsed input script: {"frames": N, "events": [...]}.
struct InputScript {
    std::optional<long long> frames;  // how many frames the script wants run
    std::vector<ScriptEvent> events;  // in file order
};

// The most frames a run or a script may ask for: more than two weeks of play at 60 a second.
inline constexpr long long kMaxFrames = 100'000'000;

// Parses a script document. Validation is strict: each event needs exactly one of
// "frame" (integer >= 1) and "time" (number >= 0), exactly one action (click, key, touch,
// mouse, axis, scroll, app, screen, quit), only the keys that belong to that action, values
// of the right type, and key and axis names the game knows. Throws BadInput whose message
// starts with `source`, e.g. `script.json: events[3]: unknown key "clik"`.
InputScript ParseInputScript(const nlohmann::json& document, const std::string& source);

// Reads and parses a script file; errors (unreadable, malformed JSON, invalid) name `file`.
InputScript LoadInputScript(const std::filesystem::path& file);

// One line naming the events that would fire after the last of `frames` frames of
// `frameTime` seconds, or empty when every event fires in time.
std::string LateEvents(const InputScript& script, long long frames, float frameTime);

// "began", "moved", ..., as scripts name touch phases.
std::string PhaseName(engine::TouchPhase phase);

// A script as a JSON document that ParseInputScript reads back as it is.
nlohmann::ordered_json ScriptDocument(const InputScript& script);

// Feeds a script into engine input, one frame at a time. Call QueueDue before each
// Engine::Frame; the queued events apply at that frame's start.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);

    // Queues into `input` the events due at frame number `frame`, whose unscaled time (after
    // this frame's delta is added) will be `unscaledTime`, plus the "up" half of presses made
    // at the previous call. An event fires once: a frame event at the first call with a frame
    // >= its frame, a time event at the first call with a time >= its time (within a
    // microsecond, so float rounding of the frame time cannot push it a frame late).
    // Returns, in script order, the due events that are the session's rather than input's:
    // app, screen and quit.
    std::vector<ScriptEvent> QueueDue(long long frame, double unscaledTime, engine::Input& input);

    const InputScript& script() const { return script_; }
    // Whether every event has fired and every press has been released.
    bool done() const;

private:
    struct Release {
        bool isKey;
        std::string key;
        int button;
    };

    InputScript script_;
    std::vector<bool> fired_;
    std::vector<Release> releases_;
};

}  // namespace arcade
