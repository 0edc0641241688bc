/*
 * Runs one frame of the game: the clock, input and finished web requests first, then the active
 * scene's stages in a fixed order, and a requested scene load last. The constructor wires the
 * parts together, so that unloading a scene also empties the runners and tells physics and
 * navigation. The stages share the time object, whose deltaTime is swapped for the step length
 * while fixed steps run. Errors from runners, hooks, scripted clicks and scene loads meet in
 * ReportError, which counts them and writes them to the transcript.
 */
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"
#include "engine/reflect/SceneBuilder.h"
#include "engine/runtime/NavigationGeometry.h"
#include "engine/scene/Scene.h"
#include "engine/text/DidYouMean.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

// Where a scripted click could have been meant to go.
std::vector<std::string> ButtonPaths(const Scene& scene) {
    std::vector<std::string> paths;
    for (const Button* button : scene.FindObjectsOfType<Button>())
        paths.push_back(button->gameObject().Path());
    return paths;
}

}  // namespace

Engine::Engine(Registry& registry_, PreferenceStore& store_, Transcript& transcript_,
               Settings settings)
    : Platform(store_, transcript_, settings.seed, settings.analyticsPath),
      registry(registry_),
      sequences(time, [this](const std::string& message) { ReportError(message); }),
      delayedCalls(time, [this](const std::string& message) { ReportError(message); }),
      scenes(*this),
      physics(time, [this] { return activeScene(); }),
      physics2d([this] { return activeScene(); }),
      navigation(StaticColliderGeometry),
      timelines([this] { return scenes.mode().folder / "timelines"; }),
      web(transcript_, settings.webLimits) {
    tweens.SetErrorSink([this](const std::string& message) { ReportError(message); });
    services_.Provide(tweens);
    services_.Provide(sequences);
    services_.Provide(physics);
    services_.Provide(web);
    services_.Provide(navigation);
    services_.Provide(timelines);
    scenes.sceneLoaded.AddUnowned([this](Scene& scene) { physics.SceneLoaded(scene); });
    // What ran for a scene ends with it.
    scenes.sceneUnloaded.AddUnowned([this](const Scene& scene) {
        // Raised after the scene's own Unload but before it is freed, so the handlers can still
        // use the reference.
        ClearRunners();
        physics.SceneUnloaded(scene);
        physics2d.SceneUnloaded(scene);
        navigation.SceneUnloaded(scene);
    });
    AddFixedStepHandler([this](Scene& scene, float deltaTime) {
        physics.Step(scene, deltaTime);
        physics2d.Step(scene, deltaTime);
    });
}

Engine::~Engine() {
    // Done here while the members are still alive: they are destroyed in reverse order, so physics
    // and navigation, which the unload handler calls, would go before scenes does.
    scenes.UnloadActive();
}

void Engine::ClearRunners() {
    sequences.Clear();
    tweens.Clear();
    delayedCalls.Clear();
    buttonPresses_.clear();
}

void Engine::Frame(float deltaTime) {
    time.unscaledDeltaTime = deltaTime;
    // Scaled and real time part here: a 0.02 s frame at timeScale 0.5 gives a deltaTime of 0.01,
    // while unscaledDeltaTime stays 0.02.
    time.deltaTime = deltaTime * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += deltaTime;
    ++time.frameCount;
    input.BeginFrame();
    web.DeliverFinished();

    if (Scene* scene = activeScene()) {
        scene->RunStarts();
        DispatchButtonPresses(*scene);
        RunFixedSteps(*scene);
        // Clicks and fixed steps can build new objects, so starts run again before the updates.
        scene->RunStarts();
        scene->RunUpdates();
        navigation.Update(*scene, time.deltaTime);
        sequences.ResumeDue();
        delayedCalls.RunDue();
        tweens.Advance(time.deltaTime);
        scene->RunLateUpdates();
        scene->ProcessRemovals();
        sequences.DropOrphans();
    }
    // Loading frees the active scene, so it waits until nothing in the frame uses the scene
    // pointer any more.
    scenes.ApplyPendingLoad();
}

void Engine::RunFixedSteps(Scene& scene) {
    // A long stall would otherwise run an avalanche of steps.
    constexpr int kMaxStepsPerFrame = 8;
    float frameDelta = time.deltaTime;
    time.fixedAccumulator += frameDelta;
    int steps = 0;
    // Time short of a step carries over: with steps of 0.02 s, a 0.05 s frame runs two and keeps
    // 0.01. The small tolerance stops rounding from putting off a step that is due.
    while (time.fixedAccumulator >= time.fixedDeltaTime - 1e-6f) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        // A ninth due step drops the backlog instead: a 0.5 s frame with steps of 0.02 s runs 8
        // and forgets the rest.
        if (++steps > kMaxStepsPerFrame) {
            time.fixedAccumulator = 0;
            break;
        }
        // Code that reads time.deltaTime during a step sees the step length. The frame's value is
        // put back after the loop because navigation and tweens use it.
        time.deltaTime = time.fixedDeltaTime;
        scene.RunFixedUpdates();
        for (const FixedStepHandler& handler : fixedStepHandlers_)
            handler(scene, time.fixedDeltaTime);
    }
    time.deltaTime = frameDelta;
}

void Engine::DispatchButtonPresses(Scene& scene) {
    // Scripted clicks name a path; taps come from the pointer routing with their button.
    for (const std::string& path : input.TakeUIClicks()) {
        Button* button = nullptr;
        ClickOutcome outcome = CheckUIClick(scene, path, button);
        Press(scene, button, path, outcome == ClickOutcome::Clicked ? nullptr : Describe(outcome));
        // A script that clicks what is not there has gone astray: say so, and fail the run.
        // A button there but greyed out is a fair thing to try, as a player would.
        if (outcome == ClickOutcome::Clicked || outcome == ClickOutcome::NotInteractable) continue;
        std::string near =
            outcome == ClickOutcome::Inactive ? "" : DidYouMean(path, ButtonPaths(scene));
        ReportError(fmt::format("frame {}: scripted click on {}: {}{}", time.frameCount, path,
                                Describe(outcome), near));
    }
    // The queue is emptied before the first press, so a tap queued by a click handler waits for
    // the next frame and cannot upset this loop. A button that has gone since its tap is skipped.
    for (const Ref<Button>& pressed : std::exchange(buttonPresses_, {})) {
        Button* button = pressed.Get();
        if (!button) continue;
        ClickOutcome outcome = CheckButton(*button);
        Press(scene, outcome == ClickOutcome::Clicked ? button : nullptr,
              button->gameObject().Path(),
              outcome == ClickOutcome::Clicked ? nullptr : Describe(outcome));
    }
}

// A null outcome marks a click that counts; otherwise it is the reason written after "ignored:".
// Without a button the line is logged and nothing is pressed.
void Engine::Press(Scene& scene, Button* button, const std::string& path, const char* outcome) {
    // The click comes first in the transcript, then what it causes.
    transcript.Add("input", "click " + path + (outcome ? std::string(" ignored: ") + outcome : ""));
    if (button) scene.Guarded(*button, "click", [button] { button->Press(); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    transcript.Add("quit", "the game quit");
}

void Engine::ReportError(const std::string& message) {
    ++errorCount_;
    transcript.Add("error", message);
}

void Engine::ReportHookError(const Component& component, const char* hook,
                             const std::exception& error) {
    std::string type = component.typeInfo() ? component.typeInfo()->name : "component";
    ReportError(
        fmt::format("{}.{} on {}: {}", type, hook, component.gameObject().Path(), error.what()));
}

const TypeInfo* Engine::FindType(TypeId type) {
    return registry.Find(type);
}

SceneObject& Engine::BuildTemplate(Scene& scene, const Template& source, Transform* parent) {
    SceneBuilder builder(scene, registry, scenes.templates());
    return builder.BuildTemplate(source, parent);
}

TemplateRef Engine::FindTemplate(const std::string& name) {
    return scenes.templates().Get(name);
}

void Engine::StartSequence(Component& owner, TimedSequence&& sequence) {
    std::string label =
        fmt::format("{} sequence on {}", owner.typeInfo() ? owner.typeInfo()->name : "component",
                    owner.gameObject().Path());
    sequences.Start(std::move(sequence), owner, std::move(label));
}

void Engine::Invoke(Component& component, const std::string& method, float delay) {
    // RunDue makes the call in Frame, after sequences resume; a scene unload clears the calls
    // still waiting.
    delayedCalls.Schedule(component, method, delay);
}

}  // namespace engine
