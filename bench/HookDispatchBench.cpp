// Update hooks dispatched by the scene against a plain loop of virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "HookBaseline.h"
#include "engine/scene/Scene.h"

namespace {

class Tick : public engine::Component {
public:
    long long count = 0;
    void Update() override { ++count; }
};

void BM_HookDispatchScene(benchmark::State& state) {
    nlohmann::json objects = nlohmann::json::array();
    for (long i = 0; i < state.range(0); ++i) {
        objects.push_back({{"name", "Ticker"}, {"components", {{{"type", "BenchTick"}}}}});
    }
    bench::HeadlessEngine headless;
    headless.registry.Register<Tick>("BenchTick");
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-hooks");
    bench::WriteSingleSceneMode(folder.path(), {{"objects", objects}});
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    engine.scenes.LoadNow(0);
    engine.Frame(bench::kFrameTime);  // runs the Starts, so only updates remain
    engine::Scene& scene = *engine.activeScene();
    for (auto _ : state) scene.RunUpdates();
}
BENCHMARK(BM_HookDispatchScene)->Arg(10000);

void BM_HookDispatchVirtual(benchmark::State& state) {
    // Separately allocated like the components, so the loop chases the same kind of pointers.
    std::vector<std::unique_ptr<hook_baseline::Updatable>> objects;
    for (long i = 0; i < state.range(0); ++i) objects.push_back(hook_baseline::MakePlainTick());
    for (auto _ : state) {
        for (const auto& object : objects) {
            // Hides which object this is, so each call goes through its vtable.
            hook_baseline::Updatable* target = object.get();
            benchmark::DoNotOptimize(target);
            target->Update();
        }
    }
}
BENCHMARK(BM_HookDispatchVirtual)->Arg(10000);

}  // namespace
