// The squad battle's costs: a frame of 200 walking agents against the same frame with the
// agents stopped, and building the shipped battlefield's navigation mesh against loading it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuild.h"
#include "engine/navigation/Navigation.h"
#include "engine/runtime/NavigationGeometry.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kAgents = 200;

// Ground 120 by 120 and the agents in a grid, each sent across to the far side.
nlohmann::json Crowd(bool stopped) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Ground"},
                       {"transform", {{"position", {0, -0.5, 0}}, {"scale", {120, 1, 120}}}},
                       {"components", {{{"type", "BoxCollider"}}}}});
    for (int i = 0; i < kAgents; ++i) {
        float x = static_cast<float>(i % 20) * 2 - 20, z = static_cast<float>(i / 20) * 2 - 50;
        objects.push_back(
            {{"name", "Agent" + std::to_string(i)},
             {"transform", bench::Position(x, 0, z)},
             {"components", {{{"type", "NavMeshAgent"}, {"speed", 3}, {"isStopped", stopped}}}}});
    }
    return {{"objects", objects}};
}

void BM_SquadAgentsFrame(benchmark::State& state) {
    bool stopped = state.range(0) == 0;
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-agents");
    bench::WriteSingleSceneMode(folder.path(), Crowd(stopped));
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    long long frames = 0;
    for (auto _ : state) {
        // The walk across takes about 30 s; start over before anyone arrives.
        if (frames++ % 1200 == 0) {
            state.PauseTiming();
            engine.scenes.LoadNow(0);
            for (engine::NavMeshAgent* agent :
                 engine.activeScene()->FindObjectsOfType<engine::NavMeshAgent>())
                agent->SetDestination(agent->transform().position() + engine::Vector3(0, 0, 95));
            state.ResumeTiming();
        }
        engine.Frame(bench::kFrameTime);
    }
}
// 1: walking, 0: stopped.
BENCHMARK(BM_SquadAgentsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

std::filesystem::path SquadMode() {
    return std::filesystem::path(ARCADE_ASSETS_DIR) / "squad";
}

// Recast's cut of the battlefield's static geometry into Detour's mesh; the navigation keeps the
// mesh of the geometry it cut last, so this asks the cut itself.
void BM_SquadNavMeshBuild(benchmark::State& state) {
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    engine.scenes.SetMode(engine::GameMode::Load(SquadMode()));
    engine.scenes.LoadNow(0);
    engine::NavGeometry geometry = engine::StaticColliderGeometry(*engine.activeScene());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::BuildDetourMeshData(geometry, engine::NavMeshSettings{}));
}
BENCHMARK(BM_SquadNavMeshBuild)->Unit(benchmark::kMillisecond);

// The first load in a fresh engine, so the mesh is cut during it.
void BM_SquadSceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto headless = std::make_unique<bench::HeadlessEngine>();
        engine::Engine& engine = headless->Start();
        engine.scenes.SetMode(engine::GameMode::Load(SquadMode()));
        state.ResumeTiming();
        engine.scenes.LoadNow(0);
        state.PauseTiming();
        headless.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SquadSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
