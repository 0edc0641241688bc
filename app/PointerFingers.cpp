/*
 * Turns mouse and touch events into queued engine input, giving each contact a small finger id.
 * The mouse's finger and the real touches draw on the same ids through FreeFinger, and an id stays
 * taken from Began until Ended.
 */
#include "app/PointerFingers.h"

#include "engine/platform/Input.h"

namespace arcade {

void PointerFingers::MouseMoved(const engine::Vector2& point) {
    input_.QueueMouseMove(point);
    if (mouseFinger_) input_.QueueTouch(*mouseFinger_, engine::TouchPhase::Moved, point);
}

void PointerFingers::MouseButton(int button, bool down, const engine::Vector2& point) {
    // Queued ahead of the button, so the press or release follows the position it belongs to.
    input_.QueueMouseMove(point);
    input_.QueueMouseButton(button, down);
    if (button != 0) return;
    // A repeated press keeps the finger already down, and a release with no press before it ends
    // nothing.
    if (down && !mouseFinger_) {
        mouseFinger_ = FreeFinger();
        input_.QueueTouch(*mouseFinger_, engine::TouchPhase::Began, point);
    } else if (!down && mouseFinger_) {
        input_.QueueTouch(*mouseFinger_, engine::TouchPhase::Ended, point);
        mouseFinger_.reset();
    }
}

void PointerFingers::TouchBegan(std::int64_t touch, const engine::Vector2& point) {
    auto known = fingers_.find(touch);
    // A touch that begins again without ending keeps its finger.
    int finger = known != fingers_.end() ? known->second : FreeFinger();
    fingers_[touch] = finger;
    input_.QueueTouch(finger, engine::TouchPhase::Began, point);
}

void PointerFingers::TouchMoved(std::int64_t touch, const engine::Vector2& point) {
    if (auto known = fingers_.find(touch); known != fingers_.end())
        input_.QueueTouch(known->second, engine::TouchPhase::Moved, point);
}

void PointerFingers::TouchEnded(std::int64_t touch, const engine::Vector2& point) {
    auto known = fingers_.find(touch);
    if (known == fingers_.end()) return;
    input_.QueueTouch(known->second, engine::TouchPhase::Ended, point);
    fingers_.erase(known);
}

// With the mouse on 0 and touches on 1 and 3, this returns 2. An empty mouseFinger_ equals no id.
int PointerFingers::FreeFinger() const {
    for (int id = 0;; ++id) {
        bool taken = mouseFinger_ == id;
        for (const auto& [touch, finger] : fingers_) taken = taken || finger == id;
        if (!taken) return id;
    }
}

}  // namespace arcade
