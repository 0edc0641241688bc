// The `arcade` command's run on the desktop: headless, or in a window.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "app/Arcade.h"
#include "app/BadInput.h"
#include "app/Window.h"
#include "app/WindowPlay.h"
#include "engine/runtime/Engine.h"

namespace arcade {

namespace fs = std::filesystem;

namespace {

// One event a line, as the shipped scripts are written.
void WriteScript(const std::string& path, const nlohmann::ordered_json& script) {
    std::ofstream file(path, std::ios::trunc);
    file << "{\"frames\": " << script["frames"].dump() << ", \"events\": [";
    const nlohmann::ordered_json& events = script["events"];
    for (size_t i = 0; i < events.size(); ++i) file << (i ? ",\n  " : "\n  ") << events[i].dump();
    file << "]}\n";
    if (!file.flush()) throw BadInput(fmt::format("--record: cannot write to {}", path));
}

}  // namespace

int RunArcade(const ArcadeOptions& options, std::ostream& out, std::ostream& err) {
    // Output files made by the checks go again when the input turns out bad.
    std::vector<std::string> created;
    try {
        // Check the output files first, so a bad path fails before the game runs.
        bool toFile = !options.dump.empty() && options.dump != "-";
        for (auto [path, option] : {std::pair{toFile ? options.dump : "", "--dump"},
                                    std::pair{options.screenshot, "--screenshot"},
                                    std::pair{options.record, "--record"}}) {
            if (path.empty()) continue;
            if (!fs::exists(path)) created.push_back(path);
            CheckWritable(path, option);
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
        if (window) {
            PlayInWindow(session, *window, options, frames, err);
        } else {
            while (session.framesRun() < *frames && !session.quitRequested())
                session.Step(options.frameTime);
            if (!options.screenshot.empty()) WriteOffscreenScreenshot(session, options.screenshot);
        }
        if (!options.record.empty()) WriteScript(options.record, session.Recording());
        nlohmann::json dump = session.Finish(options.inspect);

        if (toFile) {
            std::ofstream file(options.dump, std::ios::trunc);
            file << dump.dump(2) << '\n';
            if (!file.flush())
                throw BadInput(fmt::format("--dump: cannot write to {}", options.dump));
        } else if (options.dump == "-") {
            out << dump.dump(2) << std::endl;
        }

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
        for (const std::string& path : created) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        err << "arcade: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception& e) {
        err << "arcade: the run stopped: " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace arcade
