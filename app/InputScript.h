#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Input.h"

namespace arcade {

// One scripted input event. It fires at a frame number (frame 1 is the first frame run) or at
// the first frame whose unscaled time is at least `time` seconds.
struct ScriptEvent {
    enum class Action { Click, Key, Touch, Mouse, Axis, Quit };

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
    // Axis.
    float value = 0;
};

// A parsed input script: {"frames": N, "events": [...]}.
struct InputScript {
    std::optional<long long> frames;  // how many frames the script wants run
    std::vector<ScriptEvent> events;  // in file order
};

// Parses a script document. Validation is strict: each event needs exactly one of
// "frame" (integer >= 1) and "time" (number >= 0), exactly one action (click, key, touch,
// mouse, axis, quit), only the keys that belong to that action, and values of the right
// type. Throws BadInput whose message starts with `source`, e.g.
// `script.json: events[3]: unknown key "clik"`.
InputScript ParseInputScript(const nlohmann::json& document, const std::string& source);

// Reads and parses a script file; errors (unreadable, malformed JSON, invalid) name `file`.
InputScript LoadInputScript(const std::filesystem::path& file);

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
    // Returns true when a quit event is due at this frame.
    bool QueueDue(long long frame, double unscaledTime, engine::Input& input);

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
