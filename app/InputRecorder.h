#pragma once

#include "app/InputScript.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace arcade {

// Writes a run's input down as an input script, each event at the frame it went into, so that
// playing the script back headless with the same seed repeats the run.
class InputRecorder {
public:
    explicit InputRecorder(const engine::Screen& startScreen) : screen_(startScreen) {}

    void Input(long long frame, const engine::InputEvent& event);
    void AppShown(long long frame, bool shown);
    // Records the screen when it differs from the last one recorded.
    void Screen(long long frame, const engine::Screen& screen);

    // The script so far, to run for `frames` frames.
    InputScript Script(long long frames) const;

private:
    ScriptEvent& Add(long long frame, ScriptEvent::Action action);

    InputScript script_;
    engine::Screen screen_;
    engine::Vector2 mouse_{0, 0};
};

}  // namespace arcade
