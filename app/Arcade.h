#pragma once

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ArcadeOptions.h"

namespace engine {
class Engine;
class PointerRouter;
struct InputEvent;
}  // namespace engine

namespace arcade {

// One running game: registry, preference store, transcript, engine, the input script and the
// pointer routing of touches to the UI and the world. It does no drawing and owns no loop: the
// headless run and the window both call Step once per frame (a window queues its own input
// into engine().input first).
class ArcadeSession {
public:
    // Reads the script, the game mode and its start scene; opens the store and the analytics
    // file. The transcript is echoed to `out` unless options.quiet; store notices also go to
    // `err`. Throws BadInput (nothing has run yet).
    ArcadeSession(const ArcadeOptions& options, std::ostream& out, std::ostream& err);
    ~ArcadeSession();
    ArcadeSession(const ArcadeSession&) = delete;
    ArcadeSession& operator=(const ArcadeSession&) = delete;

    // One frame of `deltaTime` seconds: the script's events due at this frame go into input,
    // then the engine runs the frame. A scripted quit takes effect after the frame.
    void Step(float deltaTime);
    // The app was hidden or shown again (the window, or the script, says so).
    void SetAppShown(bool shown);
    // The game or the script asked to stop.
    bool quitRequested() const;
    long long framesRun() const { return framesRun_; }
    // How many frames the script asks for, if it says.
    std::optional<long long> scriptFrames() const;
    // The script's events that come after the last of `frames` frames, in one line, or empty.
    std::string LateScriptEvents(long long frames, float frameTime) const;
    // With options.record: the input so far as an input script of the frames run.
    nlohmann::ordered_json Recording() const;
    engine::Engine& engine();
    const engine::PointerRouter& pointer() const;

    // Ends the run: dumps the objects at `inspect` (null where missing), unloads the scene so
    // its teardown runs, then returns {"store", "objects", "errors", "frames", "scene"}.
    // Call once; the session cannot step afterwards.
    nlohmann::ordered_json Finish(const std::vector<std::string>& inspect);

private:
    void HearInput(const engine::InputEvent& event);
    void NoteScreen(long long frame);

    struct Parts;
    std::unique_ptr<Parts> parts_;
    long long framesRun_ = 0;
};

// The store file the run opens: options.store, else the player's default.
std::string StorePath(const ArcadeOptions& options);

// The whole command after option parsing (on the desktop only: app/RunArcade.cpp): print the
// reference of types when asked, else run (in a window when options.window and a display is
// there, else headless, saying so in one line on `err`), take the screenshot, dump, write the
// recording, and return the exit code (0 finished, 1 the game reported errors, 2 bad input).
// Problems and warnings (script events too late to fire) are one line each on `err`.
int RunArcade(const ArcadeOptions& options, std::ostream& out = std::cout,
              std::ostream& err = std::cerr);

}  // namespace arcade
