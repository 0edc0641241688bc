/*
 * Drives a running game one frame at a time. Frame advances the clocks, then takes the active
 * scene through starts, clicks, fixed steps, updates and removals, and applies a requested scene
 * load last, when no scene code is running. Physics hooks in as a fixed step handler, and all
 * phases read the same shared time.
 */
#include "engine/Engine.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine {

Engine::Engine(Registry& registry_, PreferenceStore& store_, Transcript& transcript_, Settings settings)
    : registry(registry_),
      store(store_),
      transcript(transcript_),
      console(transcript_),
      analytics(transcript_, settings.analyticsPath),
      random(settings.seed),
      scenes(*this),
      physics(*this) {
    transcript.SetClock(&time);
    AddFixedStepHandler([this](Scene& scene, float deltaTime) { physics.Step(scene, deltaTime); });
}

Engine::~Engine() {
    // Done here because the members are destroyed after this body, physics first, and the scene
    // should go while they all still exist.
    scenes.UnloadActive();
    transcript.SetClock(nullptr);
}

void Engine::Frame(float deltaTime) {
    time.unscaledDeltaTime = deltaTime;
    // With a time scale of 0 this is 0: no fixed time builds up, while the unscaled clock runs on.
    time.deltaTime = deltaTime * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += deltaTime;
    ++time.frameCount;
    input.BeginFrame();

    if (Scene* scene = activeScene()) {
        scene->RunStarts();
        DispatchUIClicks(*scene);
        RunFixedSteps(*scene);
        // Objects made by clicks or fixed steps get their start before their first update.
        scene->RunStarts();
        scene->RunUpdates();
        scene->sequences().ResumeDue();
        scene->RunDelayedCalls();
        scene->tweens().Advance(time.deltaTime);
        scene->RunLateUpdates();
        scene->ProcessRemovals();
    }
    scenes.ApplyPendingLoad();
}

void Engine::RunFixedSteps(Scene& scene) {
    // A long stall would otherwise run an avalanche of steps.
    constexpr int kMaxStepsPerFrame = 8;
    float frameDelta = time.deltaTime;
    time.fixedAccumulator += frameDelta;
    int steps = 0;
    // The small tolerance keeps float rounding from putting off a step that is due.
    while (time.fixedAccumulator >= time.fixedDeltaTime - 1e-6f) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        // The ninth step is dropped with all time still owed. With 0.02 s steps, a 0.5 s stall
        // runs 8 steps and discards the other 0.34 s.
        if (++steps > kMaxStepsPerFrame) {
            time.fixedAccumulator = 0;
            break;
        }
        // Fixed updates read deltaTime too, so it holds the step length until the loop ends.
        time.deltaTime = time.fixedDeltaTime;
        scene.RunFixedUpdates();
        for (const FixedStepHandler& handler : fixedStepHandlers_) handler(scene, time.fixedDeltaTime);
    }
    time.deltaTime = frameDelta;
}

void Engine::DispatchUIClicks(Scene& scene) {
    for (const std::string& path : input.TakeUIClicks()) {
        Button* button = nullptr;
        ClickOutcome outcome = CheckUIClick(scene, path, button);
        // The click comes first in the transcript, then what it causes.
        transcript.Add("input", "click " + path +
                                    (outcome == ClickOutcome::Clicked ? "" : std::string(" ") + Describe(outcome)));
        if (button) scene.Guarded(*button, "click", [button] { button->Press(); });
    }
}

void Engine::ReportError(const std::string& message) {
    ++errorCount_;
    transcript.Add("error", message);
}

}  // namespace engine
