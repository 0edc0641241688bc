#pragma once

namespace engine {
class Engine;
}

namespace arcade {

// The app was hidden (minimised) or shown again. Every active, enabled component of the active
// scene whose type registers a method "OnHideApp" taking a bool is called with `shown` (the
// game's GameManager pauses on false). Found through the registry, so the engine knows nothing
// of the game. The change is an "input" line of the transcript; engine.appShown follows it.
// Called between frames: the line, and those of the calls, carry the frame about to run.
void TellVisibility(engine::Engine& engine, bool shown);

}  // namespace arcade
