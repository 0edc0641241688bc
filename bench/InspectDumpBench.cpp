// The dump of a 10,000-pickup track with every pickup inspected (as `--dump --inspect` writes
// it), against loading the same scene.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/reflect/Dump.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kPickups = 10000;

std::string PickupPath(int i) {
    return "/Pickup" + std::to_string(i);
}

// Spinning trigger pickups, each with a name of its own so that each can be inspected.
nlohmann::json NamedPickupTrack() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kPickups; ++i)
        objects.push_back(
            {{"name", PickupPath(i).substr(1)},
             {"transform", bench::Position(0, 0.5f, 5 + 2 * static_cast<float>(i))},
             {"components",
              {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.6f, 0.6f, 0.2f}}},
               {{"type", "RotatorY"}, {"turnSpeed", 4}}}}});
    return {{"objects", objects}};
}

struct PickupTrack {
    bench::HeadlessEngine headless;
    support::ScratchFolder folder{"arcade-bench-inspect"};
    engine::Engine& engine = headless.Start();

    PickupTrack() {
        bench::WriteSingleSceneMode(folder.path(), NamedPickupTrack());
        engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    }
};

void BM_InspectedPickupsLoad(benchmark::State& state) {
    PickupTrack track;
    for (auto _ : state) track.engine.scenes.LoadNow(0);
}
BENCHMARK(BM_InspectedPickupsLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

// The objects' part of the dump, written out as text.
void BM_InspectedPickupsDump(benchmark::State& state) {
    PickupTrack track;
    track.engine.scenes.LoadNow(0);
    track.engine.Frame(bench::kFrameTime);
    std::vector<std::string> paths;
    for (int i = 0; i < kPickups; ++i) paths.push_back(PickupPath(i));
    for (auto _ : state) {
        nlohmann::ordered_json objects = engine::DumpObjects(track.engine.activeScene(), paths);
        benchmark::DoNotOptimize(objects.dump(2));
    }
}
BENCHMARK(BM_InspectedPickupsDump)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
