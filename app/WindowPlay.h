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
// or when the window is closed. With options.screenshot it returns the run's last frame as
// the bytes of a PNG file, else nothing. Notices (no sound device) are one line each on `err`.
std::string PlayInWindow(ArcadeSession& session, Window& window, const ArcadeOptions& options,
                         std::optional<long long> frames, std::ostream& err);

// The session's current frame, drawn without a window, as the bytes of a PNG file.
std::string OffscreenScreenshot(ArcadeSession& session);

}  // namespace arcade
