/*
 * Turns raw events from outside into input state that holds still for one frame. The queue methods
 * only store; nothing a getter returns changes until BeginFrame drops the last frame's edges and
 * movement, then applies the queue in arrival order through Apply and ApplyTouch. Held keys, held
 * buttons, live touches and axis values carry over from frame to frame. UI clicks travel in a list
 * of their own, which BeginFrame shows to the listener but leaves for TakeUIClicks to empty.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// The key behind a named button, or null.
const char* ButtonKey(const std::string& button) {
    // Null lets the callers stop at `key &&`; passing it on to GetKey would build a std::string
    // from null, which is undefined.
    return button == "Jump" ? "Space" : nullptr;
}
}  // namespace

void Input::QueueKey(const std::string& key, bool down) {
    Event event;
    event.kind = Event::Kind::Key;
    event.name = key;
    event.down = down;
    queued_.push_back(event);
}

void Input::QueueMouseButton(int button, bool down) {
    Event event;
    event.kind = Event::Kind::MouseButton;
    event.code = button;
    event.down = down;
    queued_.push_back(event);
}

void Input::QueueMouseMove(const Vector2& position) {
    Event event;
    event.kind = Event::Kind::MouseMove;
    event.position = position;
    queued_.push_back(event);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, const Vector2& position) {
    Event event;
    event.kind = Event::Kind::Touch;
    event.code = fingerId;
    event.phase = phase;
    event.position = position;
    queued_.push_back(event);
}

void Input::QueueAxis(const std::string& axis, float value) {
    Event event;
    event.kind = Event::Kind::Axis;
    event.name = axis;
    event.value = value;
    queued_.push_back(event);
}

void Input::QueueScroll(float notches) {
    Event event;
    event.kind = Event::Kind::Scroll;
    event.value = notches;
    queued_.push_back(event);
}

void Input::QueueUIClick(const std::string& path) {
    uiClicks_.push_back(path);
}

const std::vector<std::string>& Input::KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> keys = {"Left",         "Right",     "Up",         "Down",
                                         "Space",        "Return",    "Escape",     "Tab",
                                         "Backspace",    "LeftShift", "RightShift", "LeftControl",
                                         "RightControl", "LeftAlt",   "RightAlt"};
        // The count-and-char constructor makes one-letter strings, "A" to "Z", then "0" to "9": 51
        // names with the 15 above.
        for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
        return keys;
    }();
    return names;
}

const std::vector<std::string>& Input::AxisNames() {
    // The spellings must match those GetAxis compares against.
    static const std::vector<std::string> names = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                   "Mouse ScrollWheel"};
    return names;
}

std::vector<std::string> Input::TakeUIClicks() {
    // Leaves the list empty, so a click is handed out once. Clicks not taken before the next
    // BeginFrame are reported to the listener again.
    return std::exchange(uiClicks_, {});
}

void Input::BeginFrame() {
    pressed_.clear();
    released_.clear();
    pressedButtons_.clear();
    releasedButtons_.clear();
    // Touches that ended last frame are gone; the rest hold still until moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0, 0};
    }
    mouseDelta_ = {0, 0};
    scroll_ = 0;
    // State changes before the listener hears of it, so a listener that reads a key sees this
    // event's effect. It must not queue raw events from here, as growing `queued_` would
    // invalidate the loop.
    for (const Event& event : queued_) {
        Apply(event);
        if (eventListener_) eventListener_(event);
    }
    queued_.clear();
    // Save the old value before computing the new one: PrimaryPointerDown and PrimaryPointerUp
    // compare the two. This has to follow the events and precede the frame handler, which may ask
    // for either.
    primaryWasHeld_ = primaryHeld_;
    primaryHeld_ = PrimaryPointer().has_value();
    if (eventListener_) {
        for (const std::string& path : uiClicks_) {
            Event click;
            click.kind = Event::Kind::Click;
            click.name = path;
            eventListener_(click);
        }
    }
    if (frameHandler_) frameHandler_();
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Key:
            if (event.down) {
                // Only a real change counts as an edge, so a repeated down while held is no new
                // press. Down, down, up within one frame leaves the key pressed and released but
                // not held.
                if (held_.insert(event.name).second) pressed_.insert(event.name);
            } else if (held_.erase(event.name)) {
                released_.insert(event.name);
            }
            break;
        case Event::Kind::MouseButton:
            if (event.down) {
                if (heldButtons_.insert(event.code).second) pressedButtons_.insert(event.code);
            } else if (heldButtons_.erase(event.code)) {
                releasedButtons_.insert(event.code);
            }
            break;
        case Event::Kind::MouseMove:
            if (mouseSeen_) mouseDelta_ += event.position - mouse_;
            mouseSeen_ = true;
            mouse_ = event.position;
            break;
        case Event::Kind::Touch:
            ApplyTouch(event);
            break;
        case Event::Kind::Axis:
            axes_[event.name] = event.value;
            break;
        case Event::Kind::Scroll:
            scroll_ += event.value;
            break;
        case Event::Kind::Click:
            break;  // dispatched by the engine from TakeUIClicks
    }
}

void Input::ApplyTouch(const Event& event) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == event.code; });
    // A repeated Began restarts the finger at the back of the list, which can cost it the role of
    // primary pointer. A Moved from an unknown finger also starts a touch.
    if (event.phase == TouchPhase::Began || it == touches_.end()) {
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({event.code, event.position, {0, 0}, TouchPhase::Began});
        return;
    }
    // Movement adds up over the frame, and must be taken before the position is overwritten: x
    // going 10, 14, 19 gives a delta of 9.
    it->deltaPosition += event.position - it->position;
    it->position = event.position;
    // A touch that began this frame stays "began" even if it also moved.
    if (it->phase != TouchPhase::Began || event.phase == TouchPhase::Ended ||
        event.phase == TouchPhase::Canceled)
        it->phase = event.phase;
}

float Input::KeyAxis(const char* negative, const char* altNegative, const char* positive,
                     const char* altPositive) const {
    float value = 0;
    // Two keys for the same direction count once, and opposite directions cancel: Left with A
    // gives -1, Left with D gives 0.
    if (GetKey(negative) || GetKey(altNegative)) value -= 1;
    if (GetKey(positive) || GetKey(altPositive)) value += 1;
    return value;
}

std::optional<Vector2> Input::PrimaryPointer() const {
    if (!touches_.empty()) {
        // Only the oldest touch counts. When it ends while a second finger is down, this is empty
        // for that frame; on the next, the second finger moves to the front and reads as a new
        // press.
        const Touch& touch = touches_.front();
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            return std::nullopt;
        return touch.position;
    }
    if (GetMouseButton(0)) return mouse_;
    return std::nullopt;
}

float Input::GetAxis(const std::string& axis) const {
    auto it = axes_.find(axis);
    // A queued axis value stays until it is queued again. With 0.5 set and D held, "Horizontal"
    // sums to 1.5 and is clamped to 1; the mouse axes are not clamped, so 30 pixels give 3.
    float set = it == axes_.end() ? 0.0f : it->second;
    // Unity-style sensitivity, so game tuning carries over.
    constexpr float kPointerScale = 0.1f;
    if (axis == "Horizontal")
        return std::clamp(set + KeyAxis("Left", "A", "Right", "D"), -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(set + KeyAxis("Down", "S", "Up", "W"), -1.0f, 1.0f);
    if (axis == "Mouse X") return set + mouseDelta_.x * kPointerScale;
    if (axis == "Mouse Y") return set + mouseDelta_.y * kPointerScale;
    if (axis == "Mouse ScrollWheel") return set + scroll_ * kPointerScale;
    return set;
}

bool Input::GetButton(const std::string& button) const {
    const char* key = ButtonKey(button);
    return key && GetKey(key);
}

bool Input::GetButtonDown(const std::string& button) const {
    const char* key = ButtonKey(button);
    return key && GetKeyDown(key);
}

bool Input::GetButtonUp(const std::string& button) const {
    const char* key = ButtonKey(button);
    return key && GetKeyUp(key);
}

}  // namespace engine
