#pragma once

#include <map>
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
    void QueueUIClick(const std::string& path);

    void BeginFrame();
    // UI clicks queued for this frame; the engine dispatches them.
    std::vector<std::string> TakeUIClicks();

    bool GetKey(const std::string& key) const { return held_.contains(key); }
    bool GetKeyDown(const std::string& key) const { return pressed_.contains(key); }
    bool GetKeyUp(const std::string& key) const { return released_.contains(key); }
    bool GetMouseButton(int button) const { return heldButtons_.contains(button); }
    bool GetMouseButtonDown(int button) const { return pressedButtons_.contains(button); }
    bool GetMouseButtonUp(int button) const { return releasedButtons_.contains(button); }
    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    float GetAxis(const std::string& axis) const;

private:
    struct Event {
        enum class Kind { Key, MouseButton, MouseMove, Touch, Axis } kind = Kind::Key;
        std::string name;
        int code = 0;
        bool down = false;
        Vector2 position{0, 0};
        TouchPhase phase = TouchPhase::Began;
        float value = 0;
    };
    void Apply(const Event& event);
    void ApplyTouch(const Event& event);

    std::vector<Event> queued_;
    std::vector<std::string> uiClicks_;
    std::set<std::string> held_, pressed_, released_;
    std::set<int> heldButtons_, pressedButtons_, releasedButtons_;
    Vector2 mouse_{0, 0};
    std::vector<Touch> touches_;
    std::map<std::string, float> axes_;
};

}  // namespace engine
