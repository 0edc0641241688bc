#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <string>

#include "app/PointerFingers.h"

namespace engine {
class Engine;
}

namespace arcade {

// What the page's events mean to the game, as WindowEvents does for the desktop's window: keys
// (letters and digits as typed, the others by name), the mouse and the touches on the canvas
// (PointerFingers), the wheel, and the page hidden or shown again, which goes to `setShown`.
// Points are the canvas's drawing pixels, from the bottom-left corner.
class PageInput {
public:
    PageInput(engine::Engine& engine, std::function<void(bool)> setShown);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // The game's name for a key of the page ("Left", "Space", "A", "7", "LeftControl", ...),
    // from the event's key and code; empty for a key the game has no name for.
    static std::string KeyName(const std::string& key, const std::string& code);

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    // A point of the page's client area as a point of the canvas.
    engine::Vector2 CanvasPoint(double clientX, double clientY) const;

    engine::Engine& engine_;
    std::function<void(bool)> setShown_;
    PointerFingers fingers_;
    bool shown_ = true;
};

}  // namespace arcade
