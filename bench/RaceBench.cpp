// A race frame: the shipped first level's four racers on the navigation mesh, against the same
// level with four more bots behind them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "BenchSupport.h"

namespace {

using nlohmann::json;

// The shipped first level with `racers` racers: the extra bots copy the first ones, a row
// further back on the same lanes.
json RaceLevel(int racers) {
    json level = json::parse(
        std::ifstream(std::filesystem::path(ARCADE_ASSETS_DIR) / "race/scenes/Level1.json"));
    for (json& root : level["objects"]) {
        if (root["name"] != "Racers") continue;
        json shipped = root["children"];
        for (int i = static_cast<int>(shipped.size()); i < racers; ++i) {
            json bot = shipped[static_cast<size_t>(i) % shipped.size()];
            bot["name"] = "Extra" + std::to_string(i);
            bot["tag"] = "Untagged";
            bot["transform"]["position"][2] = bot["transform"]["position"][2].get<float>() - 2.5f;
            for (json& component : bot["components"])
                if (component["type"] == "RacePlayer")
                    component = {{"type", "RaceBot"}, {"nameIndex", i % 5}};
            root["children"].push_back(bot);
        }
    }
    return level;
}

void BM_RaceFrame(benchmark::State& state) {
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-race");
    bench::WriteSingleSceneMode(folder.path(), RaceLevel(static_cast<int>(state.range(0))));
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    engine.input.QueueKey("Space", true);  // the player sprints too
    long long frames = 0;
    for (auto _ : state) {
        // The race is on after the 3-second countdown; start again before anyone finishes.
        if (frames++ % 900 == 0) {
            state.PauseTiming();
            engine.scenes.LoadNow(0);
            for (int i = 0; i < 200; ++i) engine.Frame(bench::kFrameTime);
            state.ResumeTiming();
        }
        engine.Frame(bench::kFrameTime);
    }
}
BENCHMARK(BM_RaceFrame)->Arg(8)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
