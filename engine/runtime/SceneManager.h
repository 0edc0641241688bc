#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TemplateLibrary.h"
#include "engine/script/Event.h"

namespace engine {

class Engine;
class Scene;

// A game mode's data: its folder, the build list (build index → scene file) and templates.
struct GameMode {
    std::string name;
    std::filesystem::path folder;
    std::vector<std::string> scenes;

    // Reads `folder`/build.json; throws SceneError.
    static GameMode Load(const std::filesystem::path& folder);
};

// A text value given to a field of every component of a type in the scenes loaded, over what
// the scene files say (per-run settings such as the addresses of web services).
struct FieldSetting {
    std::string type;
    std::string field;
    std::string text;
};

// Loads scenes by build index. Requested loads happen at the end of the frame; a load
// builds the whole new scene first, so a broken file leaves the running one in place.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void SetMode(GameMode mode);
    void SetFieldSettings(std::vector<FieldSetting> settings) {
        fieldSettings_ = std::move(settings);
    }
    const GameMode& mode() const { return mode_; }
    TemplateLibrary& templates() { return *templates_; }

    // Loads at once; throws SceneError (the current scene stays).
    void LoadNow(int buildIndex);
    void LoadScene(int buildIndex) { pending_ = buildIndex; }
    void ReloadActiveScene() { pending_ = ActiveBuildIndex(); }
    int ActiveBuildIndex() const;
    Scene* activeScene() { return active_.get(); }
    // Runs a requested load; a failure is reported and the current scene stays.
    void ApplyPendingLoad();
    void UnloadActive();

    // Raised once a loaded scene's objects have had their creation and enable steps.
    Event<Scene&> sceneLoaded;
    // Raised once a scene's objects are gone, just before the scene itself is freed, so
    // servers can drop what they keep for it.
    Event<const Scene&> sceneUnloaded;

private:
    Engine& engine_;
    GameMode mode_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pending_;
    std::vector<FieldSetting> fieldSettings_;
};

}  // namespace engine
