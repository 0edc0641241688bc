/*
 * Drains SDL's event queue and passes what it finds to the engine: keys and scrolling straight to
 * its input, mouse and touches through fingers_, and size changes to engine_.screen. SDL measures
 * y from the top and the game from the bottom, so points are flipped using the current screen
 * height. Closing only sets closeRequested_, and changes of visibility go out through setShown_.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

#include "app/AppVisibility.h"
#include "engine/runtime/Engine.h"

// For the leak checker of the sanitize build: D-Bus, which SDL starts on a desktop, keeps
// memory it frees only when told that the whole process is done with it.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker calls this function by its fixed name and ignores leaks whose stack passes
    // through the named library.
    return "leak:libdbus-1.so\n";
}

namespace arcade {

// Letters and digits are worked out from their offset, so SDLK_c gives 'A' + 2, "C". A key without
// a name here gives an empty string, which Handle drops.
std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9)
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        default:
            return {};
    }
}

WindowEvents::WindowEvents(engine::Engine& engine, std::function<void(bool)> setShown)
    : engine_(engine), setShown_(std::move(setShown)), fingers_(engine.input) {
    // The default callback captures `this`, so it works only while this object stays at the same
    // address.
    if (!setShown_) setShown_ = [this](bool shown) { TellVisibility(engine_, shown); };
}

void WindowEvents::HandlePending() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void WindowEvents::Handle(const SDL_Event& event) {
    engine::Input& input = engine_.input;
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_KEYDOWN:
            // Escape leaves, as the close button does.
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                closeRequested_ = true;
                break;
            }
            // Presses and releases share the code below, which tells them apart by the event type.
            [[fallthrough]];
        case SDL_KEYUP:
            // Key repeats sent while a key is held are dropped, so one press queues one key-down.
            if (std::string name = KeyName(event.key.keysym.sym);
                !name.empty() && !event.key.repeat)
                input.QueueKey(name, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            // SDL also reports touches as a mouse; those come in as touches already.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            fingers_.MouseMoved(engine::Vector2(static_cast<float>(event.motion.x),
                                                FlipY(static_cast<float>(event.motion.y))));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) HandleMouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so 1.5 is turned into -1.5. The precise
            // value keeps fractions of a step.
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                input.QueueScroll(event.wheel.preciseY *
                                  (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touches that SDL makes up from the mouse are skipped, since fingers_ already gives
            // the left button a finger and the press would count twice.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) HandleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

void WindowEvents::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Set at once, so events handled after this one are flipped and scaled with the new
            // size.
            engine_.screen = {event.data1, event.data2};
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetShown(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            SetShown(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
    }
}

void WindowEvents::HandleMouseButton(const SDL_MouseButtonEvent& event) {
    engine::Vector2 point(static_cast<float>(event.x), FlipY(static_cast<float>(event.y)));
    // Whatever is neither left nor right counts as 2, so extra side buttons act as the middle one.
    int button = event.button == SDL_BUTTON_LEFT ? 0 : event.button == SDL_BUTTON_RIGHT ? 1 : 2;
    fingers_.MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, point);
}

// SDL gives finger positions as fractions of the window. On a 1280 by 720 screen, (0.25, 0.25)
// from the top left becomes (320, 540) from the bottom left.
void WindowEvents::HandleFinger(const SDL_TouchFingerEvent& event) {
    const engine::Screen& screen = engine_.screen;
    engine::Vector2 point(event.x * static_cast<float>(screen.width),
                          (1 - event.y) * static_cast<float>(screen.height));
    if (event.type == SDL_FINGERDOWN)
        fingers_.TouchBegan(event.fingerId, point);
    else if (event.type == SDL_FINGERUP)
        fingers_.TouchEnded(event.fingerId, point);
    else
        fingers_.TouchMoved(event.fingerId, point);
}

void WindowEvents::SetShown(bool shown) {
    // Hiding and minimizing can both be reported for one change, so the callback runs only when
    // the state really differs.
    if (shown == shown_) return;
    shown_ = shown;
    setShown_(shown);
}

// With a height of 720, a y of 100 from the top becomes 620 from the bottom.
float WindowEvents::FlipY(float y) const {
    return static_cast<float>(engine_.screen.height) - y;
}

}  // namespace arcade
