/*
 * Reads a game mode's build.json into a list of scene files and swaps the active scene for one of
 * them by its index. A scene is read and built in full while the old one still stands, so a bad
 * file leaves the old scene active; then the old scene is unloaded and the new one activated. A
 * load requested during a frame waits in pending_ until ApplyPendingLoad.
 */
#include "engine/runtime/SceneManager.h"

#include <fmt/format.h>

#include "engine/reflect/SceneBuilder.h"
#include "engine/reflect/SceneError.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/script/Event.h"

namespace engine {

namespace {

// Applied to the file's data before it is read, so the reader checks the value as it would the
// file's own.
void ApplyFieldSettings(json& objects, const std::vector<FieldSetting>& settings) {
    if (!objects.is_array()) return;
    for (json& object : objects) {
        if (!object.is_object()) continue;
        // Presence is checked first because operator[] on a mutable json object would add a null
        // entry for a missing key. Data of the wrong shape is passed over here.
        if (json* components = object.contains("components") ? &object["components"] : nullptr;
            components && components->is_array())
            for (json& component : *components)
                for (const FieldSetting& setting : settings)
                    if (component.is_object() && component.contains("type") &&
                        component["type"] == setting.type)
                        component[setting.field] = setting.text;
        if (object.contains("children")) ApplyFieldSettings(object["children"], settings);
    }
}

}  // namespace

GameMode GameMode::Load(const std::filesystem::path& folder) {
    std::string shown = (folder.filename() / "build.json").string();
    json build = ReadJsonFile(folder / "build.json", shown);
    // Types are checked before the values are taken out, so a bad file gives a SceneError naming
    // it, not the json library's own exception.
    if (!build.is_object() || !build.contains("name") || !build["name"].is_string() ||
        !build.contains("scenes") || !build["scenes"].is_array() || build["scenes"].empty())
        throw SceneError(shown + ": needs a \"name\" and a non-empty \"scenes\" list");
    GameMode mode{build["name"].get<std::string>(), folder, {}};
    for (const json& scene : build["scenes"]) {
        if (!scene.is_string()) throw SceneError(shown + ": scene entries are file paths");
        mode.scenes.push_back(scene.get<std::string>());
    }
    return mode;
}

// Runs while Engine is still being constructed; engine.registry can be read because Engine
// declares it ahead of scenes.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), templates_(std::make_unique<TemplateLibrary>(engine, engine.registry, "")) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetMode(GameMode mode) {
    // The old scene goes while its templates still exist. No scene is active afterwards, until
    // LoadNow.
    UnloadActive();
    mode_ = std::move(mode);
    templates_ =
        std::make_unique<TemplateLibrary>(engine_, engine_.registry, mode_.folder / "templates");
}

int SceneManager::ActiveBuildIndex() const {
    return active_ ? active_->buildIndex() : -1;
}

void SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(mode_.scenes.size()))
        throw SceneError(fmt::format("build index {} is not in the build list of {} (0 to {})",
                                     buildIndex, mode_.name,
                                     static_cast<int>(mode_.scenes.size()) - 1));
    const std::string& relative = mode_.scenes[static_cast<size_t>(buildIndex)];
    std::string shown = (mode_.folder.filename() / relative).string();
    json document = ReadJsonFile(mode_.folder / relative, shown);
    if (!fieldSettings_.empty() && document.is_object() && document.contains("objects"))
        ApplyFieldSettings(document["objects"], fieldSettings_);
    auto scene = std::make_unique<Scene>(engine_, std::filesystem::path(relative).stem().string(),
                                         buildIndex);
    {
        SceneBuilder builder(*scene, engine_.registry, *templates_);
        builder.BuildScene(document, shown);
    }
    // The old scene goes completely before the new one wakes, so its singletons and
    // class-wide listeners can never be reached from the new one.
    UnloadActive();
    ClassWideEvents::ResetAll();
    // Set before Activate, so code that runs as the scene wakes already gets it from
    // activeScene().
    active_ = std::move(scene);
    engine_.transcript.Add("scene", fmt::format("loaded {} (build index {})", shown, buildIndex));
    active_->Activate();
    sceneLoaded.Raise(*active_);
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    int buildIndex = *pending_;
    // Cleared before loading: a load the new scene asks for as it wakes stays for the next frame,
    // and one that fails is not tried again.
    pending_.reset();
    try {
        LoadNow(buildIndex);
    } catch (const SceneError& e) {
        engine_.ReportError(std::string("scene load failed: ") + e.what());
    }
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    active_->Unload();
    sceneUnloaded.Raise(*active_);
    active_.reset();
}

}  // namespace engine
