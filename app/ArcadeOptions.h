#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/SceneManager.h"

namespace engine {
class Registry;
}

namespace arcade {

// The kinds of transcript line, as --log names them.
inline const std::vector<std::string> kTranscriptKinds = {
    "scene", "input", "sound", "analytics", "error", "console", "store", "web", "quit"};
// What a person follows, printed unless --log says otherwise: the game's own console, its
// sounds and analytics are left out.
inline const std::vector<std::string> kDefaultTranscriptKinds = {"scene", "input", "store",
                                                                 "web",   "error", "quit"};

// Everything one run of the `arcade` command is told. The defaults are the command's defaults,
// but for `window`: a run made in code stays headless unless it asks for a window.
struct ArcadeOptions {
    std::string assets = ARCADE_ASSETS_DIR;  // folder of game modes
    std::string mode = "runner";             // <assets>/<mode>/build.json
    int scene = 0;                           // build index to start
    std::string store;                       // preference store path; empty = DefaultPath()
    std::uint32_t seed = 1;
    std::string analytics;            // JSON-lines file; empty = transcript only
    std::optional<long long> frames;  // unset = the script's "frames", else 600
    float frameTime = 1.0f / 60.0f;
    std::string script;  // input script file; empty = none
    bool quiet = false;  // no transcript on stdout
    // The transcript kinds printed (the others are still kept for the dump and tests).
    std::set<std::string> log{kDefaultTranscriptKinds.begin(), kDefaultTranscriptKinds.end()};
    bool debugControls = false;        // show the objects tagged "DebugControl"
    std::string record;                // input script of the run's input; empty = none
    std::string dump;                  // dump file; "-" = stdout; empty = none
    std::vector<std::string> inspect;  // object paths for the dump
    bool window = false;               // open a window when a display is there
    std::string screenshot;            // PNG of the run's last frame; empty = none
    std::string previewTimeline;       // a director's object to preview after frame 1; empty = none
    double previewAt = 0;              // where the preview's playhead stands, seconds
    // --set TYPE.FIELD=TEXT: a text field of every component of that type, over the scenes'.
    std::vector<engine::FieldSetting> fieldSettings;
    // --types [NAME]: print the reference of component types (empty: all of them) and run nothing.
    std::optional<std::string> types;
    // Further component types, registered after the engine's and the game's (for tests and
    // tools that embed the runner; the command leaves it empty).
    std::function<void(engine::Registry&)> extraTypes;
};

inline constexpr long long kDefaultFrames = 600;

// What the command line asked for: options to run with, or an exit right away.
struct ParsedCommandLine {
    std::optional<ArcadeOptions> options;  // set when a run should go ahead
    int exitCode = 0;                      // otherwise: 0 after --help, 2 for a usage error
    std::string message;                   // help (for stdout) or one error line (for stderr)
};

// Parses argv (argv[0] is the program name). --assets falls back to $ARCADE_ASSETS, then to
// the repository's assets folder; --store falls back to PreferenceStore::DefaultPath(). A
// window is asked for unless --headless is given or $ARCADE_HEADLESS is set (other than "0").
ParsedCommandLine ParseArcadeOptions(int argc, const char* const* argv);

}  // namespace arcade
