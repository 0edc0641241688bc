#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// One raw event as a source queued it.
struct InputEvent {
    enum class Kind { Key, MouseButton, MouseMove, Touch, Axis, Scroll, Click } kind = Kind::Key;
    std::string name;  // key, axis, or the clicked object's path
    int code = 0;      // mouse button or finger
    bool down = false;
    Vector2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
    float value = 0;  // axis value or wheel notches
};

// Input state for one frame. Sources (input scripts, the window) queue raw events; the engine
// applies them at the start of the frame, so "down this frame" holds for exactly one frame.
class Input {
public:
    // Raw events, applied at the next BeginFrame.
    void QueueKey(const std::string& key, bool down);
    void QueueMouseButton(int button, bool down);
    void QueueMouseMove(const Vector2& position);
    void QueueTouch(int fingerId, TouchPhase phase, const Vector2& position);
    void QueueAxis(const std::string& axis, float value);
    // Wheel notches (positive: away from the player).
    void QueueScroll(float notches);
    void QueueUIClick(const std::string& path);

    void BeginFrame();
    // Runs at the end of each BeginFrame, once this frame's state is in (the UI's pointer
    // routing plugs in here, so its clicks are dispatched in the same frame). One at a time;
    // an empty function removes it.
    void SetFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }
    // UI clicks queued for this frame; the engine dispatches them.
    std::vector<std::string> TakeUIClicks();
    // Hears every event as its frame takes it in, clicks last (the transcript and a recording
    // of the run listen here). One at a time; an empty function removes it.
    void SetEventListener(std::function<void(const InputEvent&)> listener) {
        eventListener_ = std::move(listener);
    }

    // The names a source may use: the keys a keyboard gives, and the axes GetAxis knows.
    static const std::vector<std::string>& KeyNames();
    static const std::vector<std::string>& AxisNames();

    bool GetKey(const std::string& key) const { return held_.contains(key); }
    bool GetKeyDown(const std::string& key) const { return pressed_.contains(key); }
    bool GetKeyUp(const std::string& key) const { return released_.contains(key); }
    bool GetMouseButton(int button) const { return heldButtons_.contains(button); }
    bool GetMouseButtonDown(int button) const { return pressedButtons_.contains(button); }
    bool GetMouseButtonUp(int button) const { return releasedButtons_.contains(button); }
    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    // Where the screen is held: the first touch until it ends, else the mouse while its left
    // button is down; empty when nothing holds it.
    std::optional<Vector2> PrimaryPointer() const;
    // The frame in which the screen became held, and the frame in which it was let go.
    bool PrimaryPointerDown() const { return primaryHeld_ && !primaryWasHeld_; }
    bool PrimaryPointerUp() const { return !primaryHeld_ && primaryWasHeld_; }
    // A value set by QueueAxis, plus what the keys and the mouse give this frame, within
    // [-1, 1] for the key axes: "Horizontal" (Left/A, Right/D), "Vertical" (Down/S, Up/W);
    // "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels times 0.1,
    // "Mouse ScrollWheel" the wheel's notches times 0.1.
    float GetAxis(const std::string& axis) const;
    // Named buttons: "Jump" is Space. An unknown name is never pressed.
    bool GetButton(const std::string& button) const;
    bool GetButtonDown(const std::string& button) const;
    bool GetButtonUp(const std::string& button) const;

private:
    using Event = InputEvent;
    void Apply(const Event& event);
    void ApplyTouch(const Event& event);
    float KeyAxis(const char* negative, const char* altNegative, const char* positive,
                  const char* altPositive) const;

    std::vector<Event> queued_;
    std::vector<std::string> uiClicks_;
    std::set<std::string> held_, pressed_, released_;
    std::set<int> heldButtons_, pressedButtons_, releasedButtons_;
    Vector2 mouse_{0, 0};
    Vector2 mouseDelta_{0, 0};
    bool mouseSeen_ = false;  // the first position is where the pointer is, not a movement
    float scroll_ = 0;
    std::function<void()> frameHandler_;
    std::function<void(const InputEvent&)> eventListener_;
    std::vector<Touch> touches_;
    bool primaryHeld_ = false, primaryWasHeld_ = false;
    std::map<std::string, float> axes_;
};

}  // namespace engine
