#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "app/Arcade.h"

namespace app_tests {

// A scene of a shipped game mode (the runner unless told) played in-process on an in-memory
// store, printing nothing; what would go to stderr is kept in `err`.
struct QuietSession {
    explicit QuietSession(int buildIndex, std::uint32_t seed = 1,
                          const std::string& mode = "runner", bool debugControls = false)
        : options(Options(buildIndex, seed, mode, debugControls)), session(options, out, err) {}

    // One frame of the default frame time.
    void Step() { session.Step(options.frameTime); }

    arcade::ArcadeOptions options;
    std::ostringstream out, err;
    arcade::ArcadeSession session;

private:
    static arcade::ArcadeOptions Options(int buildIndex, std::uint32_t seed,
                                         const std::string& mode, bool debugControls) {
        arcade::ArcadeOptions options;
        options.mode = mode;
        options.debugControls = debugControls;
        options.scene = buildIndex;
        options.store = ":memory:";
        options.seed = seed;
        options.quiet = true;
        return options;
    }
};

}  // namespace app_tests
