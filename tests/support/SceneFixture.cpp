#include "support/SceneFixture.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/ui/Button.h"

namespace testing_support {

namespace {
std::filesystem::path UniqueFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("arcade-fixture-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "mode" / "templates");
    return folder;
}

void WriteJson(const std::filesystem::path& file, const nlohmann::json& value) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << value.dump(2);
}
}  // namespace

SceneFixture::SceneFixture()
    : folder_(UniqueFolder()), store_(std::make_unique<engine::PreferenceStore>(":memory:")) {}

SceneFixture::~SceneFixture() {
    engine_.reset();
    std::filesystem::remove_all(folder_);
}

void SceneFixture::RegisterTypes(engine::Registry& registry) { engine::RegisterEngineTypes(registry); }

void SceneFixture::StartEngine() {
    if (engine_) return;
    RegisterTypes(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_, *store_, transcript_, engine::Engine::Settings{});
}

void SceneFixture::LoadScenes(const std::vector<nlohmann::json>& scenes,
                              const std::vector<std::pair<std::string, nlohmann::json>>& templates) {
    StartEngine();
    std::filesystem::path mode = folder_ / "mode";
    nlohmann::json build = {{"name", "Test"}, {"scenes", nlohmann::json::array()}};
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::string file = "scenes/Scene" + std::to_string(i) + ".json";
        WriteJson(mode / file, scenes[i]);
        build["scenes"].push_back(file);
    }
    for (const auto& [name, description] : templates) WriteJson(mode / "templates" / (name + ".json"), description);
    WriteJson(mode / "build.json", build);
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
    double until = engine_->time.unscaledTime + seconds - 1e-6;
    while (engine_->time.unscaledTime < until) Step();
}

engine::SceneObject& SceneFixture::Object(const std::string& path) {
    engine::SceneObject* object = scene().FindPath(path);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
}

bool SceneFixture::ConsoleHas(const std::string& line) const {
    for (const std::string& l : ConsoleLines())
        if (l == line) return true;
    return false;
}

std::vector<std::string> SceneFixture::Transcript(const std::string& kind) const {
    std::vector<std::string> lines;
    for (const auto& line : transcript_.lines())
        if (line.kind == kind) lines.push_back(line.text);
    return lines;
}

void SceneFixture::Click(const std::string& path) {
    engine_->input.QueueUIClick(path);
    Step();
}

}  // namespace testing_support
