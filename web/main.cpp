// The page: without a mode, the menu of the game modes; with one, that mode played on the
// canvas. page.js hands the page's query over as --NAME VALUE pairs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/ArcadeOptions.h"
#include "web/PagePlay.h"
#include "web/PageStore.h"
#include "web/PageText.h"

namespace {

namespace fs = std::filesystem;

// What the query may say: the command's options that make sense in a page, and `fast`.
const std::set<std::string> kValued = {"mode", "scene", "script", "frames",
                                       "seed", "set",   "log",    "inspect"};
// These take no value, so the argument after one is read as the next name.
const std::set<std::string> kFlags = {"debug-controls", "fast"};

EM_JS(void, arcade_show_menu, (const char* modes),
      { Module.arcadePage.showMenu(JSON.parse(UTF8ToString(modes))); });

// Each game mode with its scenes, for the menu.
nlohmann::json Modes(const fs::path& assets) {
    nlohmann::json modes = nlohmann::json::array();
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(assets))
        if (fs::exists(entry.path() / "build.json")) folders.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the menu the same from one load to the
    // next.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        nlohmann::json build = nlohmann::json::parse(std::ifstream(folder / "build.json"));
        nlohmann::json scenes = nlohmann::json::array();
        // A scene is listed by its bare file name: "scenes/first.json" becomes "first".
        for (const nlohmann::json& scene : build.value("scenes", nlohmann::json::array()))
            scenes.push_back(fs::path(scene.get<std::string>()).stem().string());
        // The folder's name identifies the mode and also stands in as the title when build.json
        // gives no name.
        modes.push_back({{"mode", folder.filename().string()},
                         {"name", build.value("name", folder.filename().string())},
                         {"scenes", scenes}});
    }
    return modes;
}

// The arguments begin with a program name, as a real argv does, and with --headless, which the
// query can't remove. The menu is shown unless a mode is named.
struct Request {
    std::vector<std::string> arguments{"arcade", "--headless"};
    bool fast = false;
    bool menu = true;
    std::string refused;  // what the query said that the page does not take
};

// Turns the pairs into a command line for ParseArcadeOptions, stopping at the first unknown name.
// For example, --mode pong --fast gives arcade --headless --mode pong, with fast set and menu
// cleared. Leading dashes are optional in the input and put back in the output.
Request ReadRequest(int argc, char** argv) {
    Request request;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name.rfind("--", 0) == 0) name = name.substr(2);
        bool valued = kValued.contains(name);
        if (!valued && !kFlags.contains(name)) {
            request.refused = name;
            return request;
        }
        if (name == "mode") request.menu = false;
        // Handled by PagePlay rather than the option parser, so it is kept out of the arguments.
        if (name == "fast") {
            request.fast = true;
            continue;
        }
        request.arguments.push_back("--" + name);
        // The value is taken as it stands, even if it starts with dashes. When a valued name comes
        // last, it is passed on alone and left to the parser.
        if (valued && i + 1 < argc) request.arguments.push_back(argv[++i]);
    }
    return request;
}

// PagePlay holds on to a stream by reference and runs on after main has returned, so these can't
// be locals of main.
arcade::PageStream transcript(arcade::PageStream::Target::Transcript);
arcade::PageStream notices(arcade::PageStream::Target::Notice);

EM_JS(void, arcade_refuse, (const char* message),
      { Module.arcadePage.finish({exitCode : 2, message : UTF8ToString(message)}); });

// Tells the player through the notice line and page.js through finish, with exit code 2. The
// newline from endl is what makes the stream send the line.
void Refuse(const std::string& message) {
    notices << message << std::endl;
    arcade_refuse(message.c_str());
}

// The loop goes on while this returns true, so AnimationFrame's false ends it.
EM_BOOL OnAnimationFrame(double now, void* play) {
    return static_cast<arcade::PagePlay*>(play)->AnimationFrame(now);
}

}  // namespace

int main(int argc, char** argv) {
    Request request = ReadRequest(argc, argv);
    if (!request.refused.empty()) {
        Refuse(
            "arcade: the page takes mode, scene, script, frames, seed, set, log, inspect, "
            "debug-controls and fast, not \"" +
            request.refused + "\"");
        return 0;
    }
    if (request.menu) {
        // The temporary JSON string lives until the call returns, which is enough because the
        // script copies and parses it before then.
        arcade_show_menu(Modes(ARCADE_ASSETS_DIR).dump().c_str());
        return 0;
    }
    // These pointers lead into request.arguments, which must not change until parsing is done.
    std::vector<const char*> argvOut;
    for (const std::string& argument : request.arguments) argvOut.push_back(argument.c_str());
    arcade::ParsedCommandLine parsed =
        arcade::ParseArcadeOptions(static_cast<int>(argvOut.size()), argvOut.data());
    if (!parsed.options) {
        Refuse(parsed.message);
        return 0;
    }
    arcade::ArcadeOptions options = *parsed.options;
    // A script is named by its file in the mode's inputs folder.
    if (!options.script.empty())
        options.script = (fs::path(options.assets) / options.mode / "inputs" /
                          fs::path(options.script).filename())
                             .string();
    // Set after parsing, so the page's own path replaces whatever store the options held.
    options.store = arcade::page_store::kPath;
    // Must come before PagePlay is built, so that a database it opens goes through the counting
    // VFS.
    arcade::page_store::CountWrites();
    // Lives as long as the page.
    auto* play = new arcade::PagePlay(options, request.fast, transcript, notices);
    // Only registers the callback and returns; the frames run after main has ended.
    emscripten_request_animation_frame_loop(OnAnimationFrame, play);
    return 0;
}
