/*
 * Appends one ScriptEvent for each reported input, visibility change or new screen size, except
 * that a mouse press can fold into the move before it. Events keep the order of the calls, and a
 * player queues events of the same frame in that order. The last mouse position is carried over
 * from moves, because a scripted button event needs a position too.
 */
#include "app/InputRecorder.h"

namespace arcade {

// The reference points into the events vector, so it holds only until the next Add.
ScriptEvent& InputRecorder::Add(long long frame, ScriptEvent::Action action) {
    ScriptEvent& event = script_.events.emplace_back();
    event.frame = frame;
    event.action = action;
    return event;
}

void InputRecorder::Input(long long frame, const engine::InputEvent& input) {
    using Kind = engine::InputEvent::Kind;
    switch (input.kind) {
        case Kind::Key: {
            ScriptEvent& event = Add(frame, ScriptEvent::Action::Key);
            event.name = input.name;
            event.down = input.down;
            break;
        }
        case Kind::MouseMove:
            mouse_ = input.position;
            Add(frame, ScriptEvent::Action::Mouse).position = input.position;
            break;
        case Kind::MouseButton: {
            // A script's mouse event moves, then presses: a press joins the move just before it.
            ScriptEvent* last = script_.events.empty() ? nullptr : &script_.events.back();
            // A move to (5, 5) and a press in the same frame become one event. A second press in
            // that frame finds `button` already set and gets its own event.
            bool joins = last && last->frame == frame &&
                         last->action == ScriptEvent::Action::Mouse && !last->button &&
                         last->position == mouse_;
            ScriptEvent& event = joins ? *last : Add(frame, ScriptEvent::Action::Mouse);
            event.position = mouse_;
            event.button = input.code;
            // Always set, so playback adds no release by itself; the real one is recorded
            // separately.
            event.down = input.down;
            break;
        }
        case Kind::Touch: {
            ScriptEvent& event = Add(frame, ScriptEvent::Action::Touch);
            event.position = input.position;
            event.phase = input.phase;
            event.finger = input.code;
            break;
        }
        case Kind::Axis: {
            ScriptEvent& event = Add(frame, ScriptEvent::Action::Axis);
            event.name = input.name;
            event.value = input.value;
            break;
        }
        case Kind::Scroll:
            Add(frame, ScriptEvent::Action::Scroll).value = input.value;
            break;
        case Kind::Click:
            Add(frame, ScriptEvent::Action::Click).name = input.name;
            break;
    }
}

void InputRecorder::AppShown(long long frame, bool shown) {
    Add(frame, ScriptEvent::Action::App).shown = shown;
}

void InputRecorder::Screen(long long frame, const engine::Screen& screen) {
    // The constructor's start screen is the first one compared against.
    if (screen.width == screen_.width && screen.height == screen_.height) return;
    screen_ = screen;
    Add(frame, ScriptEvent::Action::Screen).screen = screen;
}

InputScript InputRecorder::Script(long long frames) const {
    InputScript script = script_;
    script.frames = frames;
    return script;
}

}  // namespace arcade
