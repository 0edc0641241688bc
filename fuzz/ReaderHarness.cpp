#include "fuzz/ReaderHarness.h"

#include <fstream>
#include <stdexcept>

#include "app/BadInput.h"
#include "app/InputScript.h"
#include "engine/reflect/SceneError.h"
#include "engine/reflect/TemplateLibrary.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/SceneManager.h"
#include "game/GameTypes.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Enough for the start and first updates of what a scene or script sets up, cheap per input.
constexpr int kSceneFrames = 3;
constexpr int kScriptFrames = 120;
const char* const kModeName = "fuzzed";
const char* const kFileStem = "Fuzzed";

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void RegisterAllTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
}

// A game mode folder whose templates/ links to each shipped runner template, with one scene.
fs::path MakeMode(const fs::path& parent) {
    fs::path mode = parent / kModeName;
    fs::create_directories(mode / "templates");
    fs::create_directories(mode / "scenes");
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(ARCADE_ASSETS_DIR) / "runner" / "templates"))
        fs::create_symlink(entry.path(), mode / "templates" / entry.path().filename());
    WriteFile(mode / "build.json",
              std::string(R"({"name": "Fuzzed", "scenes": ["scenes/)") + kFileStem + R"(.json"]})");
    return mode;
}

std::string ShownFile(const char* folder) {
    return (fs::path(kModeName) / folder / (std::string(kFileStem) + ".json")).string();
}

}  // namespace

SceneReader::SceneReader()
    : mode_(engine::GameMode::Load(MakeMode(scratch_.path()))), shownFile_(ShownFile("scenes")) {
    RegisterAllTypes(registry_);
}

Refusal SceneReader::Read(std::string_view bytes) {
    WriteFile(mode_.folder / mode_.scenes.front(), bytes);
    // A fresh engine per input, so one input's run cannot change how the next one loads.
    engine::PreferenceStore store(":memory:");
    engine::Transcript transcript;
    engine::Engine engine(registry_, store, transcript, engine::Engine::Settings{});
    engine.scenes.SetMode(mode_);
    try {
        engine.scenes.LoadNow(0);
    } catch (const engine::SceneError& e) {
        return e.what();
    }
    for (int frame = 0; frame < kSceneFrames; ++frame) engine.Frame(kFrameTime);
    return std::nullopt;
}

TemplateReader::TemplateReader()
    : templates_(MakeMode(scratch_.path()) / "templates"), shownFile_(ShownFile("templates")) {
    RegisterAllTypes(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_, store_, transcript_,
                                               engine::Engine::Settings{});
}

Refusal TemplateReader::Read(std::string_view bytes) {
    WriteFile(templates_ / (std::string(kFileStem) + ".json"), bytes);
    // A new library each time: a library keeps what it has checked.
    engine::TemplateLibrary library(*engine_, engine_->registry, templates_);
    try {
        library.Get(kFileStem);
    } catch (const engine::SceneError& e) {
        return e.what();
    }
    return std::nullopt;
}

InputScriptReader::InputScriptReader()
    : file_(scratch_.path() / (std::string(kFileStem) + ".json")), shownFile_(file_.string()) {}

Refusal InputScriptReader::Read(std::string_view bytes) {
    WriteFile(file_, bytes);
    std::optional<arcade::ScriptPlayer> player;
    try {
        player.emplace(arcade::LoadInputScript(file_));
    } catch (const arcade::BadInput& e) {
        return e.what();
    }
    // As a session feeds it: due events go in before each frame starts.
    engine::Input input;
    for (long long frame = 1; frame <= kScriptFrames; ++frame) {
        player->QueueDue(frame, static_cast<double>(frame) * kFrameTime, input);
        input.BeginFrame();
        input.TakeUIClicks();
    }
    return std::nullopt;
}

}  // namespace fuzz
