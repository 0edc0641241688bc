/*
 * Turns the browser's key, mouse, wheel, touch and visibility events into the game's input. The
 * constructor hands `this` to Emscripten as user data, and the static handlers cast it back, so
 * the object has to stay at one address until its destructor has unhooked them. Keys and wheel go
 * straight to the engine's input queue; mouse and touch points pass through CanvasPoint into
 * fingers_, and visibility changes go to setShown_. A handler that returns true suppresses the
 * browser's own action for that event.
 */
#include "web/PageInput.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/runtime/Engine.h"

namespace arcade {

namespace {

constexpr const char* kCanvas = "#canvas";
const char* const kDocument = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// The canvas's left, top, width and height in the page's client area.
EM_JS(void, arcade_canvas_rect, (double* out), { Module.arcadePage.canvasRect(out); });

}  // namespace

// Letters and digits go by `key`, so they follow the keyboard layout: key "a" with code "KeyQ"
// gives "A". The other names go by `code`, which tells left from right where `key` is just
// "Shift".
std::string PageInput::KeyName(const std::string& key, const std::string& code) {
    // A key outside ASCII takes several UTF-8 bytes and fails the size test; the cast is there
    // because isalnum is undefined for negative char values.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    static const std::map<std::string, std::string> named = {
        {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},
        {"ArrowDown", "Down"},
        {"Space", "Space"},
        {"Enter", "Return"},
        {"NumpadEnter", "Return"},
        {"Tab", "Tab"},
        {"Backspace", "Backspace"},
        {"ShiftLeft", "LeftShift"},
        {"ShiftRight", "RightShift"},
        {"ControlLeft", "LeftControl"},
        {"ControlRight", "RightControl"},
        {"AltLeft", "LeftAlt"},
        {"AltRight", "RightAlt"},
    };
    auto found = named.find(code);
    return found != named.end() ? found->second : std::string();
}

PageInput::PageInput(engine::Engine& engine, std::function<void(bool)> setShown)
    : engine_(engine), setShown_(std::move(setShown)), fingers_(engine.input) {
    // Listening on the document lets keys arrive without the canvas having the focus.
    emscripten_set_keydown_callback(kDocument, this, false, OnKey);
    emscripten_set_keyup_callback(kDocument, this, false, OnKey);
    // A press starts on the canvas; the mouse is followed, and let go, anywhere on the page.
    emscripten_set_mousedown_callback(kCanvas, this, false, OnMouse);
    emscripten_set_mousemove_callback(kDocument, this, false, OnMouse);
    emscripten_set_mouseup_callback(kDocument, this, false, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, false, OnWheel);
    // A touch keeps reporting to the element it began on, so the canvas still hears of moves and
    // ends outside its edges.
    emscripten_set_touchstart_callback(kCanvas, this, false, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, false, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, false, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, false, OnTouch);
    emscripten_set_visibilitychange_callback(this, false, OnVisibility);
}

PageInput::~PageInput() {
    // A null callback removes the handler; one left behind would be called with a pointer to a
    // destroyed object.
    for (const char* target : {kDocument, kCanvas, kWindow}) {
        emscripten_set_keydown_callback(target, nullptr, false, nullptr);
        emscripten_set_keyup_callback(target, nullptr, false, nullptr);
        emscripten_set_mousedown_callback(target, nullptr, false, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, false, nullptr);
        emscripten_set_mouseup_callback(target, nullptr, false, nullptr);
        emscripten_set_wheel_callback(target, nullptr, false, nullptr);
        emscripten_set_touchstart_callback(target, nullptr, false, nullptr);
        emscripten_set_touchmove_callback(target, nullptr, false, nullptr);
        emscripten_set_touchend_callback(target, nullptr, false, nullptr);
        emscripten_set_touchcancel_callback(target, nullptr, false, nullptr);
    }
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
}

EM_BOOL PageInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    std::string name = KeyName(event->key, event->code);
    // A key without a name, such as F5, stays with the browser.
    if (name.empty()) return false;
    // Auto-repeat is not queued, but true is still returned below, so a held arrow key does not
    // scroll the page either.
    if (!event->repeat) page.engine_.input.QueueKey(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The game's keys do not scroll the page or move the focus.
    return true;
}

EM_BOOL PageInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    engine::Vector2 point = page.CanvasPoint(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        page.fingers_.MouseMoved(point);
        return false;
    }
    // The page numbers the middle button 1 and the right one 2; the game the other way round.
    int button = event->button == 0 ? 0 : event->button == 2 ? 1 : 2;
    // Page buttons 0, 1 and 2 arrive here as 0, 2 and 1; a higher number also becomes 2.
    page.fingers_.MouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, point);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL PageInput::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    // One notch is about 100 pixels or 3 lines; the page's wheel counts down, the game's up.
    double perNotch = event->deltaMode == DOM_DELTA_PIXEL  ? 100
                      : event->deltaMode == DOM_DELTA_LINE ? 3
                                                           : 1;
    // A deltaY of 100 pixels gives -1, and one of -3 lines gives +1.
    page.engine_.input.QueueScroll(static_cast<float>(-event->deltaY / perNotch));
    return true;
}

EM_BOOL PageInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not cause this event; passing them on would begin,
        // move or end them wrongly.
        if (!touch.isChanged) continue;
        engine::Vector2 point = page.CanvasPoint(touch.clientX, touch.clientY);
        // The last branch takes both touchend and touchcancel, so a cancelled finger is released
        // too.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            page.fingers_.TouchBegan(touch.identifier, point);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            page.fingers_.TouchMoved(touch.identifier, point);
        else
            page.fingers_.TouchEnded(touch.identifier, point);
    }
    // Taken here, the touches make no mouse events of their own.
    return true;
}

EM_BOOL PageInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    bool shown = !event->hidden;
    // Only a real change is passed on; shown_ starts true, so a first event saying "visible" calls
    // nothing.
    if (shown != page.shown_) {
        page.shown_ = shown;
        page.setShown_(shown);
    }
    return false;
}

engine::Vector2 PageInput::CanvasPoint(double clientX, double clientY) const {
    double rect[4];
    arcade_canvas_rect(rect);
    const engine::Screen& screen = engine_.screen;
    // With the canvas at left 10, 400 wide on the page and 800 drawing pixels across, clientX 110
    // gives 100 * 800 / 400 = 200. The floor of 1.0 avoids dividing by zero when the canvas has no
    // size. Points outside the canvas are not clamped.
    double x = (clientX - rect[0]) * screen.width / std::max(rect[2], 1.0);
    double y = (clientY - rect[1]) * screen.height / std::max(rect[3], 1.0);
    // The page measures y downwards and the game upwards: on a screen 600 high, a y of 150 becomes
    // 450.
    return {static_cast<float>(x), static_cast<float>(screen.height - y)};
}

}  // namespace arcade
