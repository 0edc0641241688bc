// A runner level's headless frame as its track (the spawner's range) grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BenchSupport.h"
#include "engine/reflect/SceneBuilder.h"
#include "engine/scene/Scene.h"

namespace {

// Every level's spawner spawns over `range`.
void SetSpawnRange(nlohmann::json& scene, int range) {
    for (nlohmann::json& root : scene["objects"]) {
        if (root["name"] != "Levels") continue;
        for (nlohmann::json& level : root["children"]) {
            for (nlohmann::json& track : level["children"]) {
                if (track["name"] != "Track") continue;
                for (nlohmann::json& child : track["children"]) {
                    if (child["name"] != "Spawner") continue;
                    for (nlohmann::json& component : child["components"]) {
                        if (component["type"] == "ObjectSpawner") component["spawnRange"] = range;
                    }
                }
            }
        }
    }
}

// Copies the runner mode into `folder`, with its levels all spawning over `range`.
void CopyRunnerModeWithRange(const std::filesystem::path& folder, int range) {
    const std::filesystem::path source = std::filesystem::path(ARCADE_ASSETS_DIR) / "runner";
    std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path sceneFile = folder / "scenes" / "Levels.json";
    nlohmann::json scene = engine::ReadJsonFile(sceneFile, "Levels.json");
    SetSpawnRange(scene, range);
    bench::WriteJson(sceneFile, scene);
}

void BM_TrackLengthFrame(benchmark::State& state) {
    const support::ScratchFolder mode("arcade-bench-track");
    CopyRunnerModeWithRange(mode.path(), static_cast<int>(state.range(0)));
    auto runner = std::make_unique<bench::PlayingRunner>(mode.path(), 0);
    const auto objects = static_cast<double>(runner->headless.engine->activeScene()->objectCount());
    long long frames = 0;
    for (auto _ : state) {
        runner->headless.engine->Frame(bench::kFrameTime);
        // A run ends at the finish or a death; start over so every frame is a playing one.
        if (++frames % 1500 == 0) {
            state.PauseTiming();
            runner = std::make_unique<bench::PlayingRunner>(mode.path(), 0);
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_TrackLengthFrame)->Arg(150)->Arg(1500)->Arg(15000)->Unit(benchmark::kMicrosecond);

}  // namespace
