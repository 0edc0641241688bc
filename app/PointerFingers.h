#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/math/Vector.h"

namespace engine {
class Input;
}

namespace arcade {

// The mouse and the touches of a window or a page as the game's input. The left mouse button
// also stands for a touch (began, moved while held, ended), so UI, joystick and game code that
// follow touches work with a mouse; each real touch gets the lowest finger id free. Points are
// screen points, from the bottom-left corner.
class PointerFingers {
public:
    explicit PointerFingers(engine::Input& input) : input_(input) {}

    void MouseMoved(const engine::Vector2& point);
    // Button 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down, const engine::Vector2& point);
    // `touch` is the platform's own id of the touch.
    void TouchBegan(std::int64_t touch, const engine::Vector2& point);
    void TouchMoved(std::int64_t touch, const engine::Vector2& point);
    void TouchEnded(std::int64_t touch, const engine::Vector2& point);

private:
    int FreeFinger() const;

    engine::Input& input_;
    std::optional<int> mouseFinger_;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace arcade
