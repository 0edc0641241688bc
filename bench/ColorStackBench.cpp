// A colour-stack runner carrying 1,000 stacked pickups: the cost of a frame, against the same
// scene with the 1,000 pickups still lying in a row on the track far ahead.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/colorstack/PlayerControllerStackColor.h"
#include "support/ScratchFolder.h"

namespace {

// Two benchmarks build one scene and differ in a single flag: whether the pickups are handed to
// the runner before timing starts. ColorStackRun writes the scene to a scratch folder, loads it,
// runs a first frame, stacks the pickups if asked and lets some frames pass. RunFrames then checks
// the stack count and times whole engine frames, so scripts and physics are both in the figure.
// The object names written by StackTrack are looked up again by path, so both sides must change
// together.
constexpr int kPickups = 1000;

// Pickup i lies at z = 1000 + 2 * i, which puts the last one, i = 999, at 2998.
constexpr float kRowStart = 1000, kSpacing = 2;

// The runner already running; the pickups in a row from 1 km ahead on.
nlohmann::json StackTrack() {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"name", "Camera"},
         {"tag", "MainCamera"},
         {"transform", {{"position", {0, 7, -7}}, {"rotation", {35, 0, 0}}}},
         {"components",
          {{{"type", "Camera"}}, {{"type", "CameraStackColor"}, {"target", "/Runner"}}}}});
    // A unit box scaled to 6000 and centred at z = 2900 spans -100 to 5900, so it lies under both
    // the runner's start and the whole row. Its top is at y = -0.5 + 0.5 = 0.
    objects.push_back({{"name", "Track"},
                       {"transform", {{"position", {0, -0.5f, 2900}}, {"scale", {8, 1, 6000}}}},
                       {"components", {{{"type", "MeshRenderer"}}, {{"type", "BoxCollider"}}}}});
    objects.push_back(
        {{"name", "Runner"},
         {"components",
          {{{"type", "Rigidbody"}, {"useGravity", false}, {"freezeRotation", true}},
           {{"type", "BoxCollider"},
            {"isTrigger", true},
            {"size", {1, 2, 1}},
            {"center", {0, 1, 0}}},
           {{"type", "PlayerControllerStackColor"},
            {"isPlaying", true},
            {"forwardSpeed", 6},
            {"sideLerpSpeed", 8},
            {"myRends", {"/Runner/Body"}},
            {"stackPosition", "/Runner/StackPoint"}}}},
         {"children",
          {{{"name", "Body"}, {"components", {{{"type", "MeshRenderer"}, {"shape", "capsule"}}}}},
           {{"name", "StackPoint"}, {"transform", bench::Position(0, 1.1f, -0.6f)}}}}});
    for (int i = 0; i < kPickups; ++i)
        objects.push_back({{"name", "Pickup" + std::to_string(i)},
                           {"tag", "Pickup"},
                           {"transform",
                            {{"position", {0, 0.3f, kRowStart + kSpacing * static_cast<float>(i)}},
                             {"scale", {0.9f, 0.25f, 0.6f}}}},
                           {"components",
                            {{{"type", "MeshRenderer"}},
                             {{"type", "BoxCollider"}, {"isTrigger", true}},
                             {{"type", "Rigidbody"}, {"useGravity", false}},
                             {{"type", "PickupStackColor"}, {"pickupColor", {1, 0, 0, 1}}}}}});
    return {{"objects", objects}};
}

struct ColorStackRun {
    bench::HeadlessEngine headless;
    support::ScratchFolder folder{"arcade-bench-colorstack"};
    engine::Engine* engine = nullptr;

    // The first frame runs the Starts, so the runner is set up before its trigger hook is called
    // by hand.
    explicit ColorStackRun(bool stacked) {
        engine = &headless.Start();
        bench::WriteSingleSceneMode(folder.path(), StackTrack());
        engine->scenes.SetMode(engine::GameMode::Load(folder.path()));
        engine->scenes.LoadNow(0);
        engine->Frame(bench::kFrameTime);
        // The runner takes each pickup as if it had run into it.
        if (stacked) {
            engine::Scene& scene = *engine->activeScene();
            auto& runner =
                scene.FindPath("/Runner")->RequireComponent<game::PlayerControllerStackColor>();
            // Each pickup is looked up at the root just before it is taken, since a stacked one is
            // counted as a child of StackPoint.
            for (int i = 0; i < kPickups; ++i)
                runner.OnTriggerEnter(scene.FindPath("/Pickup" + std::to_string(i))
                                          ->RequireComponent<engine::BoxCollider>());
        }
        // Both variants run these ten frames, so each enters the measurement after eleven.
        for (int i = 0; i < 10; ++i) engine->Frame(bench::kFrameTime);
    }
    // StackPoint has no children in the scene file, so its child count is the number of pickups
    // taken.
    int Stacked() {
        return engine->activeScene()->FindPath("/Runner/StackPoint")->transform().childCount();
    }
};

void RunFrames(benchmark::State& state, bool stacked) {
    ColorStackRun run(stacked);
    // With, say, 999 pickups on the stack the figure would describe another scene, so the run is
    // reported as an error and the timing loop is never entered.
    if (run.Stacked() != (stacked ? kPickups : 0)) {
        state.SkipWithError("the stack is not as the benchmark needs it");
        return;
    }
    for (auto _ : state) run.engine->Frame(bench::kFrameTime);
    // Read after the loop, so the report shows the stack as the timed frames left it.
    state.counters["stacked"] = run.Stacked();
}

void BM_ColorStackStackedFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_ColorStackStackedFrame)->Unit(benchmark::kMicrosecond);

// The runner does not reach the row while measured.
void BM_ColorStackTrackFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_ColorStackTrackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
