// Loading a large scene file against parsing its JSON alone.
#include <benchmark/benchmark.h>

#include <fstream>

#include "BenchSupport.h"

namespace {

// Two benchmarks use the same generated scene file: one loads it through the engine's scene
// manager, the other only opens and parses it. The gap between them is roughly what building the
// objects and setting their fields costs.
constexpr int kObjects = 10000;

// Each object carries a position and one collider, so loading sets fields, not just names.
nlohmann::json LargeScene() {
    nlohmann::json objects = nlohmann::json::array();
    // A hundred crates to a row, 2 apart: crate 9999 stands at x = 198, z = 198.
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back({{"name", "Crate" + std::to_string(i)},
                           {"transform", bench::Position(static_cast<float>(i % 100) * 2, 0,
                                                         static_cast<float>(i / 100) * 2)},
                           {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}});
    }
    return {{"objects", objects}};
}

void BM_SceneLoadNow(benchmark::State& state) {
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-load");
    bench::WriteSingleSceneMode(folder.path(), LargeScene());
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    // The engine is kept between iterations, so every load after the first starts with a scene
    // already in place.
    for (auto _ : state) engine.scenes.LoadNow(0);
}
// The argument only labels the result; LargeScene takes its size from kObjects.
BENCHMARK(BM_SceneLoadNow)->Arg(kObjects)->Unit(benchmark::kMillisecond);

void BM_SceneJsonParse(benchmark::State& state) {
    const support::ScratchFolder folder("arcade-bench-parse");
    const auto file = bench::WriteSingleSceneMode(folder.path(), LargeScene());
    // The stream is opened anew each time because parsing consumes it, so reading the file is
    // timed too.
    for (auto _ : state) {
        std::ifstream in(file);
        benchmark::DoNotOptimize(nlohmann::json::parse(in));
    }
}
BENCHMARK(BM_SceneJsonParse)->Arg(kObjects)->Unit(benchmark::kMillisecond);

}  // namespace
