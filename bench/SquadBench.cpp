// The squad battle's costs: a frame of 200 walking agents against the same frame with the
// agents stopped, and building the shipped battlefield's navigation mesh against loading it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "engine/navigation/NavMeshAgent.h"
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

struct ShippedBattlefield {
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    ShippedBattlefield() {
        engine.scenes.SetMode(
            engine::GameMode::Load(std::filesystem::path(ARCADE_ASSETS_DIR) / "squad"));
        engine.scenes.LoadNow(0);
    }
};

void BM_SquadNavMeshBuild(benchmark::State& state) {
    ShippedBattlefield battlefield;
    for (auto _ : state)
        battlefield.engine.navigation.BuildNavMesh(*battlefield.engine.activeScene());
}
BENCHMARK(BM_SquadNavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_SquadSceneLoad(benchmark::State& state) {
    ShippedBattlefield battlefield;
    for (auto _ : state) battlefield.engine.scenes.LoadNow(0);
}
BENCHMARK(BM_SquadSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
