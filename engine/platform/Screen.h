#pragma once

namespace engine {

// The drawing surface in pixels; portrait phone-shaped by default.
struct Screen {
    int width = 540;
    int height = 960;
};

}  // namespace engine
