#include "app/Arcade.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/AppVisibility.h"
#include "app/BadInput.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/SceneWalk.h"
#include "app/TimelinePreview.h"
#include "app/TranscriptPrinter.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Dump.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/SceneError.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/PointerRouter.h"
#include "engine/scene/Scene.h"
#include "engine/text/DidYouMean.h"
#include "engine/text/NumberFormat.h"
#include "game/GameTypes.h"

namespace arcade {

namespace fs = std::filesystem;

namespace {

// The game modes in `assets`: folders with a build.json.
std::string ListModes(const fs::path& assets) {
    // The text ends up inside LoadMode's error message. With the error_code a folder that cannot
    // be opened gives an empty list instead of a second exception hiding the first problem.
    std::vector<std::string> modes;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(assets, ec))
        if (entry.is_directory() && fs::exists(entry.path() / "build.json"))
            modes.push_back(entry.path().filename().string());
    // A directory is iterated in no set order, so sorting keeps the message the same from run to
    // run.
    std::sort(modes.begin(), modes.end());
    return modes.empty() ? "there are none"
                         : "there are: " + fmt::format("{}", fmt::join(modes, ", "));
}

// A SceneError from the build list is turned into BadInput, which RunArcade answers with exit code
// 2 rather than 1.
engine::GameMode LoadMode(const ArcadeOptions& options) {
    fs::path assets = options.assets;
    if (!fs::is_directory(assets))
        throw BadInput(
            fmt::format("the assets folder {} does not exist (set it with --assets or "
                        "the ARCADE_ASSETS environment variable)",
                        assets.string()));
    // An empty mode is refused by itself: assets / "" is still the assets folder, so a build.json
    // lying directly in it would otherwise pass as a mode.
    fs::path folder = assets / options.mode;
    if (options.mode.empty() || !fs::exists(folder / "build.json"))
        throw BadInput(fmt::format("no game mode \"{}\" in {} ({} does not exist); {}",
                                   options.mode, assets.string(), (folder / "build.json").string(),
                                   ListModes(assets)));
    try {
        return engine::GameMode::Load(folder);
    } catch (const engine::SceneError& e) {
        throw BadInput(e.what());
    }
}

void CheckFieldSettings(const engine::Registry& registry,
                        const std::vector<engine::FieldSetting>& settings) {
    for (const engine::FieldSetting& setting : settings) {
        const engine::TypeInfo* type = registry.Find(setting.type);
        if (!type)
            throw BadInput(fmt::format("--set: there is no type \"{}\"{}", setting.type,
                                       engine::DidYouMean(setting.type, registry.TypeNames())));
        const engine::FieldInfo* field = type->FindField(setting.field);
        if (!field)
            throw BadInput(fmt::format("--set: {} has no field \"{}\"{}", setting.type,
                                       setting.field,
                                       engine::DidYouMean(setting.field, type->SceneFieldNames())));
        if (field->kind == engine::FieldKind::State)
            throw BadInput(
                fmt::format("--set: {}.{} is run-time state, which only the game "
                            "writes; it cannot be set",
                            setting.type, setting.field));
    }
}

// The developer's shortcuts, shown only when asked for.
void HideDebugControls(engine::Scene& scene) {
    for (engine::SceneObject* object : AllObjects(scene))
        if (object->CompareTag("DebugControl")) object->SetActive(false);
}

std::string Point(const engine::Vector2& p) {
    return "(" + engine::FormatNumber(p.x) + ", " + engine::FormatNumber(p.y) + ")";
}

// The transcript's line for an input event; empty for those it leaves out (the pointer's
// wanderings, and clicks, which the engine reports as it presses them).
std::string InputLine(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    const char* upOrDown = event.down ? "down" : "up";
    switch (event.kind) {
        case Kind::Key:
            return fmt::format("key {} {}", event.name, upOrDown);
        case Kind::MouseButton:
            return fmt::format("mouse button {} {}", event.code, upOrDown);
        case Kind::Touch:
            // A moved finger is written with "to", since the position is where it went; the other
            // phases say "at".
            return fmt::format("touch {} {} {} {}", event.code, PhaseName(event.phase),
                               event.phase == engine::TouchPhase::Moved ? "to" : "at",
                               Point(event.position));
        case Kind::Axis:
            return fmt::format("axis {} {}", event.name, engine::FormatNumber(event.value));
        case Kind::Scroll:
            return "scroll " + engine::FormatNumber(event.value);
        case Kind::MouseMove:
        case Kind::Click:
            return {};
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new kind is not handled.
    return {};
}

// Devices and pipes are refused rather than opened (SQLite would put its journal beside
// them); a folder in the way only keeps progress from being saved, as the store says itself.
void CheckStorePath(const std::string& path) {
    std::error_code ec;
    if (path == ":memory:" || fs::is_directory(path, ec)) return;
    if (auto problem = engine::CheckRegularFile(path, engine::kMaxStoreBytes))
        throw BadInput(
            fmt::format("--store: {} {}; name a store file, or :memory: for one that is not saved",
                        path, *problem));
}

}  // namespace

std::string StorePath(const ArcadeOptions& options) {
    return options.store.empty() ? engine::PreferenceStore::DefaultPath() : options.store;
}

struct ArcadeSession::Parts {
    engine::Registry registry;
    std::unique_ptr<TranscriptPrinter> printer;  // none when quiet
    engine::Transcript transcript;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::PointerRouter> pointer;
    ScriptPlayer player{InputScript{}};
    std::unique_ptr<TimelinePreview> preview;
    std::string previewPath;
    double previewAt = 0;
    std::unique_ptr<InputRecorder> recorder;
    bool finished = false;
    bool scriptQuit = false;     // the script's own quit, which is an input line, not the game's
    engine::Screen notedScreen;  // the screen size the transcript last printed
};

ArcadeSession::ArcadeSession(const ArcadeOptions& options, std::ostream& out, std::ostream& err)
    : parts_(std::make_unique<Parts>()) {
    // Everything that can be checked without running game code comes first.
    if (!options.script.empty()) parts_->player = ScriptPlayer(LoadInputScript(options.script));
    engine::GameMode mode = LoadMode(options);

    engine::Transcript& transcript = parts_->transcript;
    if (!options.quiet) {
        parts_->printer = std::make_unique<TranscriptPrinter>(out, options.log);
        transcript.echo = [printer = parts_->printer.get()](const engine::Transcript::Line& line) {
            printer->Print(line);
        };
    }
    std::string storePath = StorePath(options);
    CheckStorePath(storePath);
    parts_->store = std::make_unique<engine::PreferenceStore>(
        storePath, [&transcript, &err](const std::string& notice) {
            err << "arcade: " << notice << std::endl;
            transcript.Add("store", notice);
        });

    engine::RegisterEngineTypes(parts_->registry);
    game::RegisterGameTypes(parts_->registry);
    if (options.extraTypes) options.extraTypes(parts_->registry);

    engine::Engine::Settings settings;
    settings.seed = options.seed;
    settings.analyticsPath = options.analytics;
    parts_->engine =
        std::make_unique<engine::Engine>(parts_->registry, *parts_->store, transcript, settings);
    parts_->pointer = std::make_unique<engine::PointerRouter>(*parts_->engine);
    parts_->preview = std::make_unique<TimelinePreview>(*parts_->engine);
    parts_->previewPath = options.previewTimeline;
    parts_->previewAt = options.previewAt;
    engine::Engine& engine = *parts_->engine;
    engine.input.SetEventListener([this](const engine::InputEvent& event) { HearInput(event); });
    if (!options.record.empty()) parts_->recorder = std::make_unique<InputRecorder>(engine.screen);
    parts_->notedScreen = engine.screen;
    if (!options.debugControls) engine.scenes.sceneLoaded.AddUnowned(HideDebugControls);
    CheckFieldSettings(parts_->registry, options.fieldSettings);
    engine.scenes.SetFieldSettings(options.fieldSettings);
    parts_->engine->scenes.SetMode(std::move(mode));
    try {
        parts_->engine->scenes.LoadNow(options.scene);
    } catch (const engine::SceneError& e) {
        throw BadInput(e.what());
    }
}

ArcadeSession::~ArcadeSession() = default;

engine::Engine& ArcadeSession::engine() {
    return *parts_->engine;
}

const engine::PointerRouter& ArcadeSession::pointer() const {
    return *parts_->pointer;
}

bool ArcadeSession::quitRequested() const {
    // The script's quit is kept apart from the engine's, and either one stops the loops that ask
    // here.
    return parts_->scriptQuit || parts_->engine->quitRequested();
}

std::optional<long long> ArcadeSession::scriptFrames() const {
    return parts_->player.script().frames;
}

std::string ArcadeSession::LateScriptEvents(long long frames, float frameTime) const {
    return LateEvents(parts_->player.script(), frames, frameTime);
}

nlohmann::ordered_json ArcadeSession::Recording() const {
    // The recorder exists only when options.record was set, so calling this without it is a
    // caller's mistake and not bad input.
    if (!parts_->recorder) throw std::logic_error("ArcadeSession::Recording without a recorder");
    return ScriptDocument(parts_->recorder->Script(framesRun_));
}

void ArcadeSession::SetAppShown(bool shown) {
    // framesRun_ counts finished frames, so the change belongs to the next one: after 9 frames it
    // is recorded at frame 10. That also holds when Step calls this, because Step raises the count
    // only after the engine's frame.
    if (parts_->recorder) parts_->recorder->AppShown(framesRun_ + 1, shown);
    TellVisibility(*parts_->engine, shown);
}

// The recorder gets each event heard here, including the clicks and mouse moves for which
// InputLine returns nothing and the transcript gets no line.
void ArcadeSession::HearInput(const engine::InputEvent& event) {
    engine::Engine& engine = *parts_->engine;
    // Heard as the frame takes its input in: the clock already counts this frame.
    if (parts_->recorder) parts_->recorder->Input(engine.time.frameCount, event);
    if (std::string line = InputLine(event); !line.empty()) engine.transcript.Add("input", line);
}

void ArcadeSession::Step(float deltaTime) {
    if (parts_->finished) throw std::logic_error("ArcadeSession::Step after Finish");
    engine::Engine& engine = *parts_->engine;
    long long frame = framesRun_ + 1;
    // The unscaled time this frame will have once the engine adds its delta.
    double frameTime = engine.time.unscaledTime + deltaTime;
    bool quit = false;
    for (const ScriptEvent& event : parts_->player.QueueDue(frame, frameTime, engine.input)) {
        if (event.action == ScriptEvent::Action::App) SetAppShown(event.shown);
        if (event.action == ScriptEvent::Action::Screen) engine.screen = event.screen;
        if (event.action == ScriptEvent::Action::Quit) quit = true;
    }
    NoteScreen(frame);
    engine.Frame(deltaTime);
    framesRun_ = frame;
    if (frame == 1 && !parts_->previewPath.empty()) {
        std::string whyNot;
        if (!parts_->preview->Start(parts_->previewPath, parts_->previewAt, whyNot))
            throw BadInput(whyNot);
    }
    parts_->preview->HandleKeys(deltaTime);
    if (quit) {
        engine.transcript.Add("input", "quit (script)");
        parts_->scriptQuit = true;
    }
    if (parts_->printer) parts_->printer->EndFrame(frame);
}

void ArcadeSession::NoteScreen(long long frame) {
    // The window's size, or the script's, as it stands for this frame; the recording and the
    // transcript start from the default size, so a replay prints what the window did.
    engine::Engine& engine = *parts_->engine;
    if (parts_->recorder) parts_->recorder->Screen(frame, engine.screen);
    engine::Screen& noted = parts_->notedScreen;
    if (engine.screen.width == noted.width && engine.screen.height == noted.height) return;
    noted = engine.screen;
    engine::Transcript::BetweenFrames nextFrame(engine.transcript);
    engine.transcript.Add("input",
                          fmt::format("screen {} x {}", engine.screen.width, engine.screen.height));
}

nlohmann::ordered_json ArcadeSession::Finish(const std::vector<std::string>& inspect) {
    if (parts_->finished) throw std::logic_error("ArcadeSession::Finish called twice");
    parts_->finished = true;
    engine::Engine& engine = *parts_->engine;
    // The units where the preview put them; then it ends, putting them back.
    nlohmann::json preview =
        parts_->preview->active() ? parts_->preview->Dump() : nlohmann::json(nullptr);
    parts_->preview->End();
    nlohmann::ordered_json objects = engine::DumpObjects(engine.activeScene(), inspect);
    int activeScene = engine.scenes.ActiveBuildIndex();
    // Teardown hooks may still save progress or fail; the dump should see both.
    engine.scenes.UnloadActive();
    nlohmann::ordered_json result = {{"store", parts_->store->Dump()},
                                     {"objects", objects},
                                     {"errors", engine.errorCount()},
                                     {"frames", framesRun_},
                                     {"scene", activeScene}};
    if (!preview.is_null()) result["preview"] = preview;
    if (parts_->printer) parts_->printer->Flush();
    return result;
}

}  // namespace arcade
