// Cost of one headless frame (logic and physics) of each shipped runner scene while playing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "engine/scene/Scene.h"

namespace {

void BM_RunnerLevelFrame(benchmark::State& state) {
    const std::filesystem::path mode = std::filesystem::path(ARCADE_ASSETS_DIR) / "runner";
    int buildIndex = static_cast<int>(state.range(0));
    auto level = std::make_unique<bench::PlayingRunner>(mode, buildIndex);
    long long frames = 0;
    for (auto _ : state) {
        level->headless.engine->Frame(bench::kFrameTime);
        // A run ends at the finish (about 27 s in) or a death; start over so every frame is a
        // playing one.
        if (++frames % 1500 == 0) {
            state.PauseTiming();
            level = std::make_unique<bench::PlayingRunner>(mode, buildIndex);
            state.ResumeTiming();
        }
    }
    state.counters["objects"] =
        static_cast<double>(level->headless.engine->activeScene()->objectCount());
}
// Build indices: 0 the levels, 1 the test level, 2 the menu-and-screens spine, 3 the
// destructibles level, 4 the ray-tool level.
BENCHMARK(BM_RunnerLevelFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
