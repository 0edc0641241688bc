#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "support/ScratchFolder.h"

namespace testing_support {

// A small world for behaviour tests: in-memory store, fixed frame time, console capture,
// frame stepping, and scenes written inline as JSON into a temporary game-mode folder.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr float kPhysicsStep = 0.02f;  // the engine's fixed step

    SceneFixture();

    // Registers extra types before the engine exists (override in a test fixture).
    virtual void RegisterTypes(engine::Registry& registry);

    // Writes the scenes (build index order) and templates, then loads scene 0.
    void LoadScenes(const std::vector<nlohmann::json>& scenes,
                    const std::vector<std::pair<std::string, nlohmann::json>>& templates = {});
    void LoadScene(const nlohmann::json& scene) { LoadScenes({scene}); }
    // Uses a game mode folder as it is (e.g. a shipped one) and loads one of its scenes.
    void LoadMode(const std::filesystem::path& folder, int buildIndex = 0);

    void Step(int frames = 1);
    // Steps until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Frames of exactly one fixed step each.
    void StepPhysics(int steps = 1);

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->activeScene(); }
    engine::PreferenceStore& store() { return *store_; }
    engine::SceneObject& Object(const std::string& path);
    engine::Vector3 PositionOf(const std::string& path) {
        return Object(path).transform().position();
    }
    // How often the AudioSource at `path` started playing.
    int PlayCount(const std::string& path);
    // The root objects of this name, e.g. the copies spawned from one template.
    std::vector<engine::SceneObject*> RootsNamed(const std::string& name);
    template <class T>
    T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    const std::vector<std::string>& ConsoleLines() const { return engine_->console.lines(); }
    bool ConsoleHas(const std::string& line) const;
    int ConsoleCount(const std::string& line) const;
    // Transcript lines of one kind ("console", "analytics", "scene", "sound", "error").
    std::vector<std::string> Transcript(const std::string& kind) const;
    void Click(const std::string& path);

    // Builds the engine; called lazily so a test can fill the store first.
    void StartEngine();

    support::ScratchFolder folder_;
    engine::Engine::Settings engineSettings_;  // set before the engine starts
    engine::Registry registry_;
    std::unique_ptr<engine::PreferenceStore> store_;
    engine::Transcript transcript_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
