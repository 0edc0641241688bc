#pragma once

#include <SDL_events.h>

#include <functional>
#include <string>

#include "app/PointerFingers.h"

namespace engine {
class Engine;
}

namespace arcade {

// The game's name for an SDL key ("Left", "Space", "A", "7", "LeftControl", ...), or empty
// for a key the game has no name for.
std::string KeyName(SDL_Keycode key);

// What SDL's events mean to the game. Keys, the mouse, touches and the wheel go into engine
// input, the mouse and touches as PointerFingers has them. A resize becomes engine.screen; hiding
// or minimising the window and showing it again go to `setShown` (TellVisibility unless given);
// closing it, or Escape, asks the run to stop. Screen points count from the bottom-left corner, as
// the engine's do.
class WindowEvents {
public:
    explicit WindowEvents(engine::Engine& engine, std::function<void(bool)> setShown = {});

    void Handle(const SDL_Event& event);
    // Handles every event waiting in SDL's queue.
    void HandlePending();
    bool closeRequested() const { return closeRequested_; }

private:
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void SetShown(bool shown);
    // SDL's window coordinates (y down) as a screen point.
    float FlipY(float y) const;

    engine::Engine& engine_;
    std::function<void(bool)> setShown_;
    bool closeRequested_ = false;
    bool shown_ = true;
    PointerFingers fingers_;
};

}  // namespace arcade
