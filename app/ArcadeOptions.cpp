#include "app/ArcadeOptions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/InputScript.h"
#include "engine/platform/PreferenceStore.h"

namespace arcade {

namespace {

// clang-format off
constexpr const char* kDescription =
    "arcade plays a Pocket Arcade game mode. It reads the mode's build list from\n"
    "<assets>/<mode>/build.json, loads the start scene and runs it frame by frame with a fixed\n"
    "frame time, feeding in input from an optional script. With a display it plays in a window\n"
    "(mouse or touch, keys, sound) until the window is closed, a frame every frame time of real\n"
    "time; without one, or with --headless, it runs as fast as it can and draws nothing, saying\n"
    "so in one line. What happens is printed as it happens, one transcript line each,\n"
    "\"[frame] kind: text\": scene loads, input, store notices, web requests left unanswered,\n"
    "errors and the game's quit; --log all adds the game's console lines, sounds and analytics.\n"
    "A line that comes again at once, in the same frame or the next, prints once with its\n"
    "count: \"[frame] kind: text (×N, to frame F)\". At the end it can write a screenshot of\n"
    "the last frame (PNG, drawn offscreen when there is no window) and a JSON dump of the\n"
    "store and of chosen objects.\n"
    "Exit codes: 0 the run finished; 1 the game reported errors (the \"error\" lines of the\n"
    "transcript); 2 bad input (an option, the script, the game mode or a scene file).\n";

constexpr const char* kFooter =
    "Input script (--script): a JSON file such as\n"
    "  {\"frames\": 900, \"events\": [\n"
    "     {\"frame\": 10, \"click\": \"/Canvas/MainMenuView/PlayButton\"},\n"
    "     {\"time\": 1.5, \"key\": \"R\"},                        a press: down, then up next frame\n"
    "     {\"frame\": 12, \"key\": \"Left\", \"down\": true},       held down until \"down\": false\n"
    "     {\"frame\": 20, \"touch\": [270, 480], \"phase\": \"began\", \"finger\": 0},\n"
    "     {\"frame\": 26, \"mouse\": [270, 400], \"button\": 0, \"down\": true},\n"
    "     {\"frame\": 30, \"axis\": \"Horizontal\", \"value\": 1.0},\n"
    "     {\"frame\": 40, \"quit\": true}]}                     the run ends after frame 40\n"
    "  Each event has \"frame\" (1 is the first frame) or \"time\" (fires at the first frame whose\n"
    "  unscaled time is at least that many seconds) and exactly one action. Touch phases:\n"
    "  began, moved, stationary, ended, canceled.\n"
    "\n"
    "Examples:\n"
    "  Play the default mode (\"runner\") in a window, or headless for 600 frames:\n"
    "    arcade\n"
    "  Picture of frame 120 of a scripted run:\n"
    "    arcade --headless --script play.json --frames 120 --screenshot shot.png\n"
    "  Run a script with a separate store file, then print the store and the play button:\n"
    "    arcade --script play.json --store /tmp/progress.sqlite --dump - \\\n"
    "           --inspect /Canvas/MainMenuView/PlayButton\n";
// clang-format on

std::string StoreHelp() {
    // The default path is worked out when the options are set up, so the help shows the real place
    // for this user and environment beside the general rule.
    return "Preference store file; \":memory:\" keeps it in memory only\n"
           "(default: $XDG_DATA_HOME/pocket-arcade/progress.sqlite, else\n"
           "~/.local/share/pocket-arcade/progress.sqlite; here that is\n" +
           engine::PreferenceStore::DefaultPath() + ")";
}

// A whole number >= 0 (up to `maximum` when given), with a plain message.
CLI::Validator NonNegative(std::optional<long long> maximum = std::nullopt) {
    // CLI11 takes an empty string from a validator as accepted and anything else as the message to
    // show. `maximum` is captured by value because the validator runs later, during the parse,
    // when this call is long over.
    return CLI::Validator(
        [maximum](std::string& text) -> std::string {
            long long value = 0;
            // The cast comes first, so the range is tested only on text that was a number. With a
            // maximum of 10, "10" passes while "11" and "-1" are refused.
            if (!CLI::detail::lexical_cast(text, value) || value < 0 ||
                (maximum && value > *maximum))
                return maximum ? fmt::format("must be a whole number from 0 to {}, not {}",
                                             *maximum, text)
                               : "must be a whole number >= 0, not " + text;
            return {};
        },
        "", "non-negative");
}

// "all", or a comma-separated list of transcript kinds.
CLI::Validator TranscriptKinds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string list = fmt::format("{}", fmt::join(kTranscriptKinds, ","));
            if (text.empty()) return "names the kinds to print, \"all\" or some of " + list;
            if (text == "all") return {};
            for (const std::string& kind : CLI::detail::split(text, ','))
                if (std::find(kTranscriptKinds.begin(), kTranscriptKinds.end(), kind) ==
                    kTranscriptKinds.end())
                    return fmt::format("unknown kind \"{}\"; the kinds are {} (or \"all\")", kind,
                                       list);
            return {};
        },
        "", "kinds");
}

// "Type.field=text": the type and the field named, the text as it is (may be empty).
std::optional<engine::FieldSetting> ParseFieldSetting(const std::string& setting) {
    // The first dot and the first equals sign decide, so the text may hold more of both. In
    // "Type.field=a=b.c" the dot is at 4 and the equals sign at 10, which gives "Type", "field"
    // and "a=b.c".
    size_t dot = setting.find('.'), equals = setting.find('=');
    // A dot at 0 means an empty type. The last test covers an empty field, where the equals sign
    // comes right after the dot, and also an equals sign before the dot: "A=b.c" has them at 1 and
    // 3, and 1 <= 4.
    if (dot == std::string::npos || equals == std::string::npos || dot == 0 || equals <= dot + 1)
        return std::nullopt;
    return engine::FieldSetting{setting.substr(0, dot), setting.substr(dot + 1, equals - dot - 1),
                                setting.substr(equals + 1)};
}

}  // namespace

ParsedCommandLine ParseArcadeOptions(int argc, const char* const* argv) {
    ArcadeOptions options;
    long long frames = -1;
    bool headless = false;
    std::string log;

    CLI::App app(kDescription, "arcade");
    app.footer(kFooter);
    app.get_formatter()->column_width(26);
    app.set_help_flag("-h,--help", "Show this help and exit");
    // Given twice, an option keeps its last value (so a wrapper's defaults can be overridden).
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    CLI::Option* assets =
        app.add_option(
               "--assets", options.assets,
               fmt::format(
                   "Folder that holds the game modes\n(default: $ARCADE_ASSETS if set, else {})",
                   options.assets))
            ->type_name("DIR");
    app.add_option(
           "--mode", options.mode,
           "Game mode to run: the folder <assets>/<mode> with its build.json\n(default: runner)")
        ->type_name("NAME");
    app.add_option("--scene", options.scene, "Build index of the scene to start with (default: 0)")
        ->type_name("N")
        ->check(NonNegative());
    app.add_option("--store", options.store, StoreHelp())->type_name("PATH");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers (default: 1)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                unsigned long long value = 0;
                if (text.empty() || text[0] == '-' || !CLI::detail::lexical_cast(text, value) ||
                    value > std::numeric_limits<std::uint32_t>::max())
                    return "must be a whole number from 0 to 4294967295, not " + text;
                return {};
            },
            "", "seed"));
    app.add_option("--analytics", options.analytics,
                   "Also append analytics events to this JSON-lines file\n(default: none, the "
                   "transcript only)")
        ->type_name("FILE");
    app.add_option("--frames", frames,
                   fmt::format("Frames to run; the run also ends when the game quits\n"
                               "(default: the script's \"frames\", else {}; a window\n"
                               "without --screenshot plays until it is closed)",
                               kDefaultFrames))
        ->type_name("N")
        ->check(NonNegative(kMaxFrames));
    app.add_option("--frame-time", options.frameTime,
                   "Seconds per frame, above 0 and at most 1 (default: 1/60)")
        ->type_name("SECONDS")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                float value = 0;
                if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) ||
                    value <= 0 || value > 1)
                    return "must be a number of seconds above 0 and at most 1, not " + text;
                return {};
            },
            "", "seconds"));
    app.add_option("--script", options.script, "Input script to play (default: none; format below)")
        ->type_name("FILE");
    app.add_flag("--quiet", options.quiet,
                 "Do not print the transcript (a dump and problems still print)");
    app.add_option(
           "--log", log,
           fmt::format("The kinds of transcript line to print: \"all\", or some of\n"
                       "{}, comma-separated\n"
                       "(default: {})",
                       fmt::join(kTranscriptKinds, ","), fmt::join(kDefaultTranscriptKinds, ",")))
        ->type_name("KINDS")
        ->check(TranscriptKinds());
    app.add_option("--record", options.record,
                   "At the end, write the run's input (touches, mouse, keys, axes,\n"
                   "hiding and showing, clicks) as an input script: played back\n"
                   "headless with the same seed it gives the same transcript")
        ->type_name("FILE");
    app.add_flag("--debug-controls", options.debugControls,
                 "Show the developer's shortcuts on the screens (the HUD's FINISH\n"
                 "and GIVE UP buttons); hidden by default");
    app.add_option("--dump", options.dump,
                   "At exit, write JSON with the store, the --inspect objects,\n"
                   "the error count, frames run and the active scene; \"-\" prints it\n"
                   "after the transcript (default: no dump)")
        ->type_name("FILE");
    app.add_option("--inspect", options.inspect,
                   "Object path to include in the dump, e.g. /Canvas/ScoreLabel;\n"
                   "repeat for more (an object missing at exit dumps as null)")
        ->type_name("PATH")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [](std::string& path) -> std::string {
                if (path.size() < 2 || path[0] != '/')
                    return "an object path starts with /, such as /Canvas/ScoreLabel, not \"" +
                           path + "\"";
                return {};
            },
            "", "path"));
    app.add_option("--screenshot", options.screenshot,
                   "At the end, write the last frame as a PNG picture (frame N\n"
                   "with --frames N), from the window or drawn offscreen")
        ->type_name("FILE");
    app.add_option("--preview-timeline", options.previewTimeline,
                   "After the first frame, preview the timeline of this object's\n"
                   "PlayableDirector (the game holds still); the dump gains the\n"
                   "units' positions there as \"preview\". Keys: T toggles a preview,\n"
                   "Left and Right move its playhead")
        ->type_name("PATH");
    app.add_option("--at", options.previewAt,
                   "Where the preview's playhead stands, in seconds (default: 0)")
        ->type_name("SECONDS")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double value = 0;
                // NaN would pass a plain "not below 0" test.
                if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0)
                    return "must be a number of seconds, 0 or more, not " + text;
                return {};
            },
            "", "seconds"));
    std::vector<std::string> fieldSettings;
    app.add_option("--set", fieldSettings,
                   "Give a text field of every component of a type this value,\n"
                   "over what the scenes say, e.g. --set DailyReward.urlDate=URL;\n"
                   "repeatable")
        ->type_name("TYPE.FIELD=TEXT")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [](std::string& setting) -> std::string {
                if (!ParseFieldSetting(setting))
                    return "a setting reads TYPE.FIELD=TEXT, such as "
                           "DailyReward.url=http://127.0.0.1:8080/, not \"" +
                           setting + "\"";
                return {};
            },
            "", "setting"));
    std::string typeName;
    CLI::Option* types =
        app.add_option("--types", typeName,
                       "Print every component type a scene can use, with its scene\n"
                       "fields (type, default), its state and its methods, and exit;\n"
                       "with NAME, that type only (docs/components.md is this list)")
            ->type_name("[NAME]")
            ->expected(0, 1);
    app.add_flag("--headless", headless,
                 "Run without a window even when there is a display\n"
                 "(also when $ARCADE_HEADLESS is set, other than \"0\")");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2,
                fmt::format("arcade: {} (run \"arcade --help\" for the options)\n", e.what())};
    }
    if (frames >= 0) options.frames = frames;
    if (types->count() > 0) options.types = typeName;
    for (const std::string& setting : fieldSettings)
        options.fieldSettings.push_back(*ParseFieldSetting(setting));
    if (log == "all") {
        options.log = {kTranscriptKinds.begin(), kTranscriptKinds.end()};
    } else if (!log.empty()) {
        options.log.clear();
        for (const std::string& kind : CLI::detail::split(log, ',')) options.log.insert(kind);
    }
    const char* headlessFromEnv = std::getenv("ARCADE_HEADLESS");
    options.window =
        !headless && !(headlessFromEnv && *headlessFromEnv && std::string(headlessFromEnv) != "0");
    if (assets->count() == 0)
        if (const char* fromEnv = std::getenv("ARCADE_ASSETS"); fromEnv && *fromEnv)
            options.assets = fromEnv;
    if (options.store.empty()) options.store = engine::PreferenceStore::DefaultPath();
    if (options.assets.empty())
        return {std::nullopt, 2, "arcade: --assets: the assets folder must not be empty\n"};
    return {std::move(options), 0, {}};
}

}  // namespace arcade
