// Headless frames of the shipped ring mode: a ring level being played, and the shooter scene
// early and late in a long session.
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

// The shooter scene at a frame of a long session, its RING button pressed every five seconds
// as a player might: the two shooters fire a ball a frame each for as long as it runs, so
// whatever piles up shows as a dearer frame at frame 30,000 than at frame 1,000.
void BM_ShooterFrameAt(benchmark::State& state) {
    RingsRun run(1);
    long long frame = 1;
    auto play = [&] {
        if (++frame % 300 == 0) run.engine.input.QueueUIClick("/Canvas/RingButton");
        run.engine.Frame(bench::kFrameTime);
    };
    while (frame < state.range(0)) play();
    for (auto _ : state) play();
    state.counters["balls"] = run.BallsAlive();
    state.counters["objects"] = static_cast<double>(run.engine.activeScene()->objectCount());
}
// A fixed count: each run of the function plays its frames up to the one measured again.
BENCHMARK(BM_ShooterFrameAt)->Arg(1000)->Arg(30000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
