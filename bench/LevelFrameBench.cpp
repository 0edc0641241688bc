// Cost of one headless frame (logic and physics) of each shipped runner scene while playing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

struct PlayingLevel {
    engine::Registry registry;
    engine::PreferenceStore store{":memory:"};
    engine::Transcript transcript;
    std::unique_ptr<engine::Engine> engine;

    explicit PlayingLevel(int buildIndex) {
        engine::RegisterEngineTypes(registry);
        game::RegisterGameTypes(registry);
        engine = std::make_unique<engine::Engine>(registry, store, transcript, engine::Engine::Settings{});
        engine->scenes.SetMode(engine::GameMode::Load(std::filesystem::path(ARCADE_ASSETS_DIR) / "runner"));
        engine->scenes.LoadNow(buildIndex);
        engine->Frame(kFrameTime);
        engine->input.QueueUIClick("/Canvas/MainMenuView/PlayButton");
        engine->Frame(kFrameTime);
    }
};

void BM_RunnerLevelFrame(benchmark::State& state) {
    int buildIndex = static_cast<int>(state.range(0));
    auto level = std::make_unique<PlayingLevel>(buildIndex);
    long long frames = 0;
    for (auto _ : state) {
        level->engine->Frame(kFrameTime);
        // A run ends at the finish (about 27 s in) or a death; start over so every frame is a playing one.
        if (++frames % 1500 == 0) {
            state.PauseTiming();
            level = std::make_unique<PlayingLevel>(buildIndex);
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(level->engine->activeScene()->objectCount());
}
// Build indices: 0 the levels, 1 the test level, 2 the menu-and-screens spine.
BENCHMARK(BM_RunnerLevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
