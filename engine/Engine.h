#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Transcript.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {

class Registry;
class PreferenceStore;

// A step that runs once per fixed step after the fixed updates (physics plugs in here).
using FixedStepHandler = std::function<void(Scene&, float)>;

// Everything a running game shares: clock, input, store, console, scenes.
class Engine {
public:
    struct Settings {
        std::uint32_t seed = 1;
        std::string analyticsPath;
    };
    Engine(Registry& registry, PreferenceStore& store, Transcript& transcript, Settings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: input, fixed steps, update, sequences and delayed calls, tweens, late update,
    // then removals and a requested scene load.
    void Frame(float deltaTime);

    Scene* activeScene() { return scenes.activeScene(); }
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Game-code failures caught at callback boundaries (logged to the console).
    void ReportError(const std::string& message);
    int errorCount() const { return errorCount_; }

    void AddFixedStepHandler(FixedStepHandler handler) { fixedStepHandlers_.push_back(std::move(handler)); }

    Registry& registry;
    PreferenceStore& store;
    Transcript& transcript;
    Time time;
    Input input;
    Console console;
    Analytics analytics;
    Random random;
    Screen screen;
    SceneManager scenes;
    Physics physics;

private:
    void RunFixedSteps(Scene& scene);
    void DispatchUIClicks(Scene& scene);

    std::vector<FixedStepHandler> fixedStepHandlers_;
    bool quitRequested_ = false;
    int errorCount_ = 0;
};

}  // namespace engine
