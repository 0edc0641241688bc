#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/DelayedCalls.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Services.h"
#include "engine/script/SequenceRunner.h"
#include "engine/timeline/TimelineLibrary.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/web/WebClient.h"

namespace engine {

class Registry;
class PreferenceStore;

// A step that runs once per fixed step after the fixed updates (physics plugs in here).
using FixedStepHandler = std::function<void(Scene&, float)>;

// Everything a running game shares: the platform (clock, input, store, console), the scenes,
// and the runners and servers the scene hands on. It puts one frame together. Final: it goes
// through its own type, never through a SceneHost.
class Engine final : public Platform, public SceneHost {
public:
    struct Settings {
        std::uint32_t seed = 1;
        std::string analyticsPath;
        WebClient::Limits webLimits;
    };
    Engine(Registry& registry, PreferenceStore& store, Transcript& transcript, Settings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: input, button presses, fixed steps, update, navigation agents, sequences and
    // delayed calls, tweens, late update, then removals and a requested scene load.
    void Frame(float deltaTime);

    Scene* activeScene() { return scenes.activeScene(); }
    // The game asks to end the run: it stops after this frame, and the first request is a
    // transcript line.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    int errorCount() const { return errorCount_; }
    void AddFixedStepHandler(FixedStepHandler handler) {
        fixedStepHandlers_.push_back(std::move(handler));
    }
    // A tap the pointer routing took to this button; it is pressed in this frame's click step.
    void QueueButtonPress(Button& button) { buttonPresses_.emplace_back(button); }

    // SceneHost
    Engine& engine() override { return *this; }
    Platform& platform() override { return *this; }
    Services& services() override { return services_; }
    void ReportError(const std::string& message) override;
    void ReportHookError(const Component& component, const char* hook,
                         const std::exception& error) override;
    const TypeInfo* FindType(TypeId type) override;
    SceneObject& BuildTemplate(Scene& scene, const Template& source, Transform* parent) override;
    TemplateRef FindTemplate(const std::string& name) override;
    void StartSequence(Component& owner, TimedSequence&& sequence) override;
    void Invoke(Component& component, const std::string& method, float delay) override;

    Registry& registry;
    SequenceRunner sequences;
    TweenRunner tweens;
    DelayedCalls delayedCalls;
    SceneManager scenes;
    Physics physics;
    Physics2D physics2d;
    Navigation navigation;
    TimelineLibrary timelines;
    WebClient web;

private:
    void RunFixedSteps(Scene& scene);
    void DispatchButtonPresses(Scene& scene);
    void Press(Scene& scene, Button* button, const std::string& path, const char* outcome);
    void ClearRunners();

    Services services_;
    std::vector<FixedStepHandler> fixedStepHandlers_;
    std::vector<Ref<Button>> buttonPresses_;
    bool quitRequested_ = false;
    int errorCount_ = 0;
};

}  // namespace engine
