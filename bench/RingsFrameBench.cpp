// Headless frames of the shipped ring mode: a ring level being played, and the shooter scene
// with 2,000 balls alive.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "engine/scene/Scene.h"
#include "game/ballgame/BallLifetime.h"

namespace {

const std::filesystem::path kRings = std::filesystem::path(ARCADE_ASSETS_DIR) / "rings";

struct RingsRun {
    bench::HeadlessEngine headless;
    engine::Engine& engine;

    explicit RingsRun(int buildIndex) : engine(headless.Start()) {
        // Two saved hearts: a hurdle never ends the level, so the rings go round for ever.
        headless.store.SetInt("hearts", 2);
        engine.scenes.SetMode(engine::GameMode::Load(kRings));
        engine.scenes.LoadNow(buildIndex);
        engine.Frame(bench::kFrameTime);
    }

    // Every ball either mode spawns carries its lifetime; the shooters' carry nothing else.
    int BallsAlive() {
        return static_cast<int>(
            engine.activeScene()->FindObjectsOfType<game::BallLifetime>().size());
    }
};

void BM_RingLevelFrame(benchmark::State& state) {
    RingsRun run(0);
    long long frames = 0;
    for (auto _ : state) {
        // A shot every third of a second, as a player taps; hidden-button taps are ignored.
        if (++frames % 20 == 0) run.engine.input.QueueUIClick("/Canvas/ShootButton");
        run.engine.Frame(bench::kFrameTime);
    }
    state.counters["objects"] = static_cast<double>(run.engine.activeScene()->objectCount());
}
BENCHMARK(BM_RingLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_ShooterFrame(benchmark::State& state) {
    const int alive = static_cast<int>(state.range(0));
    RingsRun run(1);
    // The two shooters fire a ball a frame each; the balls' lifetime bounds how many there are.
    while (run.BallsAlive() < alive) run.engine.Frame(bench::kFrameTime);
    for (auto _ : state) run.engine.Frame(bench::kFrameTime);
    state.counters["balls"] = run.BallsAlive();
}
BENCHMARK(BM_ShooterFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
