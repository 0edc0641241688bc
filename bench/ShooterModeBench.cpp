// The shooter mode's frame: 100 ragdoll enemies patrolling their waypoint loops on the mesh
// with 50 projectiles in flight, against the same enemies with none.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace {

using nlohmann::json;

constexpr int kEnemies = 100;
constexpr int kFramesPerRound = 600;  // the patrols turn, the projectiles stay in the open

// Takes the node by value, so a caller can pass a braced literal and get the finished object back.
// A transform already in the node is replaced whole.
json At(json node, float x, float y, float z) {
    node["transform"] = bench::Position(x, y, z);
    return node;
}

// An enemy with six limbs and its view cone, patrolling 10 units along z.
json Enemy(int i) {
    // Ten enemies to a row, 4 units apart and centred on the origin: enemy 37 stands at x = 7 * 4
    // - 18 = 10, z = 3 * 4 - 18 = -6.
    float x = static_cast<float>(i % 10) * 4 - 18, z = static_cast<float>(i / 10) * 4 - 18;
    std::string path = "/Enemy" + std::to_string(i);
    json limbs = json::array();
    for (int l = 0; l < 6; ++l)
        limbs.push_back(At({{"name", "Limb" + std::to_string(l)},
                            {"components",
                             {{{"type", "Rigidbody"}, {"mass", 6}, {"isKinematic", true}},
                              {{"type", "BoxCollider"}, {"size", {0.3, 0.4, 0.3}}}}}},
                           0, 0.3f + 0.25f * static_cast<float>(l), 0));
    // The view cone joins the limbs' array because both become children of the enemy. Its name has
    // to match the observerCone path below.
    limbs.push_back(At({{"name", "PointOfView"},
                        {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}}}}},
                       0, 1.7f, 0.2f));
    // The route is a root of its own and not a child, so the waypoints stay put while the enemy
    // walks. Enemy 37 gets them at z = -11 and z = -1.
    json route = {
        {"name", "Route" + std::to_string(i)},
        {"children", {At({{"name", "A"}}, x, 0, z - 5), At({{"name", "B"}}, x, 0, z + 5)}}};
    std::string routePath = "/Route" + std::to_string(i);
    json enemy = At({{"name", "Enemy" + std::to_string(i)},
                     {"tag", "Ragdoll"},
                     {"components",
                      {{{"type", "NavMeshAgent"}, {"speed", 2.5}, {"radius", 0.1}},
                       {{"type", "Animator"}},
                       {{"type", "Rigidbody"}, {"mass", 60}, {"useGravity", false}},
                       {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"center", {0, 1, 0}}},
                       {{"type", "EnemyController"},
                        {"navAgent", path},
                        {"waypoints", {routePath + "/A", routePath + "/B"}},
                        {"observerCone", path + "/PointOfView"},
                        {"collectibleTemplates", {"Coin"}}}}},
                     {"children", limbs}},
                    x, 0, z);
    // Arena unpacks this pair and adds both as roots, which the "/Enemy" and "/Route" paths rely
    // on.
    return json::array({enemy, route});
}

json Arena() {
    json objects = json::array();
    json ground =
        At({{"name", "Ground"}, {"components", {{{"type", "BoxCollider"}}}}}, 0, -0.5f, 0);
    // Has to follow At, which would overwrite a scale set earlier.
    ground["transform"]["scale"] = {120, 1, 120};
    objects.push_back(ground);
    for (int i = 0; i < kEnemies; ++i)
        for (const json& object : Enemy(i)) objects.push_back(object);
    return {{"objects", objects}};
}

void BM_ShooterModeFrame(benchmark::State& state) {
    const int projectiles = static_cast<int>(state.range(0));
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-shooter");
    bench::WriteSingleSceneMode(folder.path(), Arena());
    bench::WriteJson(folder.path() / "templates" / "Coin.json", {{"name", "Coin"}});
    bench::WriteJson(folder.path() / "templates" / "Projectile.json",
                     {{"name", "Projectile"},
                      {"components",
                       {{{"type", "Rigidbody"}, {"mass", 0.1}, {"useGravity", false}},
                        {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                        {{"type", "BulletController"}},
                        {{"type", "ImpulseSource"}}}}});
    // The scene and both templates are written before the mode is loaded from the folder.
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    long long frames = 0;
    for (auto _ : state) {
        // Also true on frame 0, so the first iteration loads the scene before a frame runs.
        // Loading and spawning are done with the timer paused, which keeps them out of the frame
        // time.
        if (frames++ % kFramesPerRound == 0) {
            state.PauseTiming();
            engine.scenes.LoadNow(0);
            engine::Scene& scene = *engine.activeScene();
            // High over the patrols, flying slowly across: in the air for the whole round.
            for (int i = 0; i < projectiles; ++i) {
                // The integer division i / 10 puts each row of ten one unit further along: shot 37
                // starts at x = 10, z = -17.
                engine::SceneObject& shot = scene.InstantiateByName(
                    "Projectile", {static_cast<float>(i % 10) * 4 - 18, 6, -20.0f + i / 10},
                    engine::IdentityRotation());
                // The template turns gravity off and gives no velocity, so the shot gets its 3
                // units a second along z here.
                shot.GetComponent<engine::Rigidbody>()->velocity = {0, 0, 3};
            }
            state.ResumeTiming();
        }
        engine.Frame(bench::kFrameTime);
    }
    // Errors mark the run as failed, so a broken game is not reported as a fast one.
    if (engine.errorCount() > 0) state.SkipWithError("the game reported errors");
}
// The argument is the number of projectiles in flight.
BENCHMARK(BM_ShooterModeFrame)->Arg(50)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
