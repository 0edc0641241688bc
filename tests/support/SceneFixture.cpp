/*
 * Runs an engine under a test's control: scenes are written to a scratch folder as a game mode,
 * read back through GameMode::Load, and then advanced frame by frame. Both load calls start the
 * engine first; stepping, object lookup, clicks and the console helpers use engine_ directly, so
 * they need a load or StartEngine before them.
 */
#include "support/SceneFixture.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "support/ModeFolder.h"
#include "support/Text.h"

namespace testing_support {

SceneFixture::SceneFixture()
    : folder_("arcade-fixture"), store_(std::make_unique<engine::PreferenceStore>(":memory:")) {}

void SceneFixture::RegisterTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
}

void SceneFixture::StartEngine() {
    // Later calls do nothing, so a second load keeps the same engine and registers no type twice.
    if (engine_) return;
    RegisterTypes(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_, *store_, transcript_, engineSettings_);
}

void SceneFixture::LoadScenes(
    const std::vector<nlohmann::json>& scenes,
    const std::vector<std::pair<std::string, nlohmann::json>>& templates) {
    StartEngine();
    // The folder name is fixed: a second call rewrites build.json and the scenes from Scene0 up,
    // while surplus scene files and templates of an earlier call stay on disk.
    WriteMode(folder_.path(), "mode", scenes);
    std::filesystem::path mode = folder_.path() / "mode";
    std::filesystem::create_directories(mode / "templates");
    for (const auto& [name, description] : templates)
        WriteJson(mode / "templates" / (name + ".json"), description);
    engine_->scenes.SetMode(engine::GameMode::Load(mode));
    engine_->scenes.LoadNow(0);
}

void SceneFixture::LoadMode(const std::filesystem::path& folder, int buildIndex) {
    StartEngine();
    engine_->scenes.SetMode(engine::GameMode::Load(folder));
    engine_->scenes.LoadNow(buildIndex);
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrameTime);
}

void SceneFixture::StepSeconds(float seconds) {
    // Aiming 1e-6 s early keeps a sum of frame times that rounding leaves just short of the target
    // from costing an extra frame.
    double until = engine_->time.unscaledTime + seconds - 1e-6;
    while (engine_->time.unscaledTime < until) Step();
}

void SceneFixture::StepPhysics(int steps) {
    for (int i = 0; i < steps; ++i) engine_->Frame(kPhysicsStep);
}

engine::SceneObject& SceneFixture::Object(const std::string& path) {
    engine::SceneObject* object = scene().FindPath(path);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
}

int SceneFixture::PlayCount(const std::string& path) {
    return Get<engine::AudioSource>(path).playCount();
}

std::vector<engine::SceneObject*> SceneFixture::RootsNamed(const std::string& name) {
    std::vector<engine::SceneObject*> found;
    for (engine::Transform* root : scene().roots())
        if (root->gameObject().name == name) found.push_back(&root->gameObject());
    return found;
}

bool SceneFixture::ConsoleHas(const std::string& line) const {
    // The whole line must match, not a part of it.
    for (const std::string& l : ConsoleLines())
        if (l == line) return true;
    return false;
}

int SceneFixture::ConsoleCount(const std::string& line) const {
    return static_cast<int>(std::count(ConsoleLines().begin(), ConsoleLines().end(), line));
}

std::vector<std::string> SceneFixture::Transcript(const std::string& kind) const {
    std::vector<std::string> lines;
    for (const auto& line : transcript_.lines())
        if (line.kind == kind) lines.push_back(line.text);
    return lines;
}

void SceneFixture::Click(const std::string& path) {
    // The click is only queued here; the engine gets to handle it in the frame that follows.
    engine_->input.QueueUIClick(path);
    Step();
}

}  // namespace testing_support
