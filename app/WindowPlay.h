#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/ArcadeOptions.h"

namespace arcade {

class ArcadeSession;
class Window;

// Plays the session in the window: each frame the window's events go into the game, one Step
// of options.frameTime runs (paced to that much real time), the sounds follow the scene and
// the frame is drawn. It ends after `frames` frames if set, when the game or the script quits,
// or when the window is closed. With options.screenshot, the run's last frame is written there
// as PNG. Notices (no sound device) are one line each on `err`.
void PlayInWindow(ArcadeSession& session, Window& window, const ArcadeOptions& options,
                  std::optional<long long> frames, std::ostream& err);

// The session's current frame, drawn without a window, written as PNG to `path`.
void WriteOffscreenScreenshot(ArcadeSession& session, const std::string& path);

}  // namespace arcade
