// A runner moving through N spinning trigger pickups: the cost of a frame and of the first
// physics step (when the pickups join the physics world) as the track grows, and the fixed cost of
// a frame of an almost empty scene.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/scene/Scene.h"
#include "support/ScratchFolder.h"

namespace {

constexpr float kPickupSpacing = 2;

// Moves its object forward at a steady pace, as a runner does.
class BenchRunner : public engine::Component {
public:
    void Update() override { transform().Translate({0, 0, 10 * platform().time.deltaTime}); }
};

void PickupCounts(benchmark::internal::Benchmark* benchmark) {
    for (int pickups : {100, 1000, 10000, 30000}) benchmark->Arg(pickups);
}

nlohmann::json PickupTrack(long pickups) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Runner"},
                       {"transform", bench::Position(0, 0.5f, 0)},
                       {"components",
                        {{{"type", "BenchRunner"}},
                         {{"type", "Rigidbody"}, {"isKinematic", true}},
                         {{"type", "SphereCollider"}, {"radius", 0.5f}}}}});
    for (long i = 0; i < pickups; ++i) {
        objects.push_back(
            {{"name", "Pickup"},
             {"transform", bench::Position(0, 0.5f, 5 + kPickupSpacing * static_cast<float>(i))},
             {"components",
              {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.6f, 0.6f, 0.2f}}},
               {{"type", "RotatorY"}, {"turnSpeed", 4}}}}});
    }
    return {{"objects", objects}};
}

// A headless engine with one scene loaded, not yet run.
struct LoadedScene {
    bench::HeadlessEngine headless;
    support::ScratchFolder folder;
    engine::Engine* engine = nullptr;

    LoadedScene(const std::string& name, const nlohmann::json& scene)
        : folder("arcade-bench-" + name) {
        headless.registry.Register<BenchRunner>("BenchRunner");
        engine = &headless.Start();
        bench::WriteSingleSceneMode(folder.path(), scene);
        engine->scenes.SetMode(engine::GameMode::Load(folder.path()));
        engine->scenes.LoadNow(0);
    }
};

void BM_SpinningPickupsFrame(benchmark::State& state) {
    LoadedScene loaded("pickups", PickupTrack(state.range(0)));
    for (int i = 0; i < 10; ++i) loaded.engine->Frame(bench::kFrameTime);
    for (auto _ : state) loaded.engine->Frame(bench::kFrameTime);
}
BENCHMARK(BM_SpinningPickupsFrame)->Apply(PickupCounts)->Unit(benchmark::kMicrosecond);

// The frames up to and including the one that runs the first physics step.
void BM_SpinningPickupsFirstStep(benchmark::State& state) {
    nlohmann::json track = PickupTrack(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<LoadedScene>("pickups_first", track);
        state.ResumeTiming();
        while (loaded->engine->physics.stepCount() == 0) loaded->engine->Frame(bench::kFrameTime);
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpinningPickupsFirstStep)
    ->Apply(PickupCounts)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Loading the track, which is when its colliders join the physics world.
void BM_SpinningPickupsLoad(benchmark::State& state) {
    nlohmann::json track = PickupTrack(state.range(0));
    for (auto _ : state) {
        auto loaded = std::make_unique<LoadedScene>("pickups_load", track);
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpinningPickupsLoad)
    ->Apply(PickupCounts)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The same kind of track as the runner peer of the harness in the shared folder: each pickup's
// trigger names its body and the object it switches off by path. Written as tersely as a scene
// can be, so 30,000 of them stay under the data-file size limit.
nlohmann::json PathTriggerTrack(long pickups) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Player"},
                       {"components",
                        {{{"type", "Rigidbody"},
                          {"useGravity", false},
                          {"freezeRotation", true},
                          {"velocity", {0, 0, 10}}},
                         {{"type", "CapsuleCollider"}, {"height", 2}, {"direction", 2}}}}});
    for (long i = 0; i < pickups; ++i) {
        std::string name = "P" + std::to_string(i);
        objects.push_back(
            {{"name", name},
             {"transform", bench::Position(static_cast<float>(i % 3 - 1), 0.5f,
                                           2 + 0.5f * static_cast<float>(i))},
             {"components",
              {{{"type", "SphereCollider"}, {"isTrigger", true}},
               {{"type", "RotatorY"}, {"turnSpeed", 3.8197}},
               {{"type", "SimpleTrigger"},
                {"triggerBody", "/Player"},
                {"onTriggerEnter",
                 {{{"target", "/" + name}, {"method", "SetActive"}, {"arg", false}}}}}}}});
    }
    return {{"objects", objects}};
}

// Reading the scene file and building the scene, in an engine made beforehand.
void BM_PathTriggerPickupsLoad(benchmark::State& state) {
    const support::ScratchFolder folder("arcade-bench-path-triggers");
    bench::WriteSingleSceneMode(folder.path(), PathTriggerTrack(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto headless = std::make_unique<bench::HeadlessEngine>();
        engine::Engine& engine = headless->Start();
        engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
        state.ResumeTiming();
        engine.scenes.LoadNow(0);
        state.PauseTiming();
        headless.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PathTriggerPickupsLoad)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
          {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}}}};
    LoadedScene loaded("empty", scene);
    loaded.engine->Frame(bench::kFrameTime);
    for (auto _ : state) loaded.engine->Frame(bench::kFrameTime);
}
BENCHMARK(BM_EmptySceneFrame);

}  // namespace
