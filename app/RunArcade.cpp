// The `arcade` command's run on the desktop: the reference of types, or a run headless or in a
// window.
#include <fmt/format.h>

#include <memory>
#include <optional>

#include "app/Arcade.h"
#include "app/BadInput.h"
#include "app/OutputFiles.h"
#include "app/Window.h"
#include "app/WindowPlay.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/TypeReference.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/text/DidYouMean.h"
#include "game/GameTypes.h"

namespace arcade {

namespace {

// One event a line, as the shipped scripts are written.
std::string ScriptText(const nlohmann::ordered_json& script) {
    std::string text = "{\"frames\": " + script["frames"].dump() + ", \"events\": [";
    const nlohmann::ordered_json& events = script["events"];
    for (size_t i = 0; i < events.size(); ++i) text += (i ? ",\n  " : "\n  ") + events[i].dump();
    return text + "]}\n";
}

int PrintTypes(const ArcadeOptions& options, std::ostream& out, std::ostream& err) {
    engine::Registry registry;
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
    if (options.extraTypes) options.extraTypes(registry);
    if (options.types->empty()) {
        out << engine::DescribeTypes(registry);
        return 0;
    }
    const engine::TypeInfo* type = registry.Find(*options.types);
    if (!type) {
        err << fmt::format("arcade: --types: there is no component type \"{}\"{}\n", *options.types,
                           engine::DidYouMean(*options.types, registry.TypeNames()));
        return 2;
    }
    out << engine::DescribeType(registry, *type);
    return 0;
}

}  // namespace

int RunArcade(const ArcadeOptions& options, std::ostream& out, std::ostream& err) {
    if (options.types) return PrintTypes(options, out, err);
    try {
        // Output files are checked first, so a bad path fails before the game runs.
        bool toFile = !options.dump.empty() && options.dump != "-";
        OutputFile dumpFile{toFile ? options.dump : "", "--dump"};
        OutputFile screenshotFile{options.screenshot, "--screenshot"};
        OutputFile recordFile{options.record, "--record"};
        std::vector<OutputFile> outputs = {
            dumpFile, screenshotFile, recordFile, {options.analytics, "--analytics"}};
        CheckOutputFiles(outputs);
        // An output over the store would overwrite the player's progress, one over the script
        // the input it plays.
        std::string store = StorePath(options);
        for (const OutputFile& output : outputs) {
            if (output.path.empty()) continue;
            if (store != ":memory:" && SameFile(output.path, store))
                throw BadInput(
                    fmt::format("{} names the store {}; it would overwrite the saved "
                                "progress",
                                output.option, output.path));
            if (!options.script.empty() && SameFile(output.path, options.script))
                throw BadInput(fmt::format("{} names the script {}; it would overwrite it",
                                           output.option, output.path));
        }

        ArcadeSession session(options, out, err);
        std::unique_ptr<Window> window;
        if (options.window) {
            std::string whyNot;
            window =
                Window::Open("Pocket Arcade: " + options.mode, session.engine().screen, whyNot);
            if (!window)
                err << "arcade: no window (" << whyNot << "); running headless" << std::endl;
            else
                session.engine().web.SetReach(engine::WebClient::Reach::Web);
        }
        std::optional<long long> frames = options.frames ? options.frames : session.scriptFrames();
        // A window plays until it is closed, unless told otherwise or asked for a screenshot.
        if (!window || !options.screenshot.empty()) frames = frames.value_or(kDefaultFrames);
        // A run cut short on purpose (--frames, a picture of the middle) is no fault of the
        // script's.
        if (frames && !options.frames)
            if (std::string late = session.LateScriptEvents(*frames, options.frameTime);
                !late.empty())
                err << "arcade: warning: " << options.script << ": " << late << std::endl;
        std::string screenshot;
        if (window) {
            screenshot = PlayInWindow(session, *window, options, frames, err);
        } else {
            while (session.framesRun() < *frames && !session.quitRequested())
                session.Step(options.frameTime);
            if (!options.screenshot.empty()) screenshot = OffscreenScreenshot(session);
        }
        std::string recording = options.record.empty() ? "" : ScriptText(session.Recording());
        nlohmann::ordered_json dump = session.Finish(options.inspect);
        if (session.engine().analytics.writeFailed())
            throw BadInput(fmt::format("--analytics: cannot write to {}", options.analytics));

        // A window closed before the last frame leaves no picture to write.
        if (!screenshot.empty()) WriteOutputFile(screenshotFile, screenshot);
        if (!options.record.empty()) WriteOutputFile(recordFile, recording);
        if (toFile)
            WriteOutputFile(dumpFile, dump.dump(2) + '\n');
        else if (options.dump == "-")
            out << dump.dump(2) << std::endl;

        int errors = dump["errors"].get<int>();
        if (errors > 0) {
            err << fmt::format("arcade: the game reported {} error{}; {}\n", errors,
                               errors == 1 ? "" : "s",
                               options.quiet ? "run without --quiet to see them in the transcript"
                                             : "they are the \"error\" lines of the transcript");
            return 1;
        }
        return 0;
    } catch (const BadInput& e) {
        err << "arcade: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception& e) {
        err << "arcade: the run stopped: " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace arcade
