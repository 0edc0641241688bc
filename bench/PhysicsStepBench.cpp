// The physics adaptor's step against a bare Bullet world holding the same bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

// Both benchmarks place the same mix of spheres and trigger boxes with Layout, take one untimed
// step and then time single steps. One loads the bodies from a JSON scene and steps the engine's
// physics, the other fills a Bullet world by hand with raw collision objects and rigid bodies.
// Shapes, mass, damping and step length have to match on both sides for the difference to show the
// adaptor's cost.
constexpr float kStep = 1.0f / 50.0f;
constexpr int kTriggerEvery = 10;  // one body in ten is a static trigger box
constexpr float kSpacing = 2.0f;   // apart enough that no two shapes touch

struct Placement {
    float x, z;
    bool trigger;
};

// Lays the bodies on a flat square grid, row by row. For 1000 bodies side is 32 and bodies 0, 10,
// 20 and so on make 100 triggers; for 10000 side is 100 and there are 1000 triggers.
std::vector<Placement> Layout(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({static_cast<float>(i % side) * kSpacing,
                       static_cast<float>(i / side) * kSpacing, i % kTriggerEvery == 0});
    }
    return out;
}

void BM_PhysicsStepAdaptor(benchmark::State& state) {
    nlohmann::json objects = nlohmann::json::array();
    for (const Placement& p : Layout(static_cast<int>(state.range(0)))) {
        // A trigger gets a collider but no Rigidbody, the counterpart of the static collision
        // object in the Bullet version.
        nlohmann::json components =
            p.trigger ? nlohmann::json{{{"type", "BoxCollider"}, {"isTrigger", true}}}
                      : nlohmann::json{{{"type", "SphereCollider"}, {"radius", 0.5f}},
                                       {{"type", "Rigidbody"}}};
        objects.push_back({{"name", "Body"},
                           {"transform", bench::Position(p.x, 0, p.z)},
                           {"components", components}});
    }
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-physics");
    bench::WriteSingleSceneMode(folder.path(), {{"objects", objects}});
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    engine.scenes.LoadNow(0);
    engine::Scene& scene = *engine.activeScene();
    engine.physics.Step(scene, kStep);  // makes the world and adds the bodies
    for (auto _ : state) engine.physics.Step(scene, kStep);
}
BENCHMARK(BM_PhysicsStepAdaptor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBullet(benchmark::State& state) {
    // The world keeps pointers to these four, so they are declared before it and destroyed after
    // it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    btSphereShape sphere(0.5f);
    // Half extents of 0.5 make a unit cube.
    btBoxShape box({0.5f, 0.5f, 0.5f});
    btVector3 inertia;
    // Every sphere has mass 1 and the same radius, so one inertia, 0.4 * 1 * 0.25 = 0.1 about each
    // axis, serves them all.
    sphere.calculateLocalInertia(1, inertia);
    // The world and the bodies hold raw pointers, so each object is allocated on its own and keeps
    // its address when a vector grows. Motions come before bodies so that they outlive the bodies
    // using them.
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> bodies;
    for (const Placement& p : Layout(static_cast<int>(state.range(0)))) {
        const btTransform pose(btQuaternion::getIdentity(), {p.x, 0, p.z});
        if (p.trigger) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&box);
            trigger->setWorldTransform(pose);
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(trigger.get());
            bodies.push_back(std::move(trigger));
        } else {
            motions.push_back(std::make_unique<btDefaultMotionState>(pose));
            auto body = std::make_unique<btRigidBody>(1, motions.back().get(), &sphere, inertia);
            body->setDamping(0, 0.05f);  // the adaptor's default angular drag
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    // With a maximum of 0 substeps Bullet advances once by exactly the time passed in, with no
    // splitting or interpolation. This first step is left untimed, as in the adaptor's benchmark.
    world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
    // The bodies vector is destroyed before the world, whose destructor still visits the objects
    // it holds, so they are taken out first.
    for (const auto& body : bodies) world.removeCollisionObject(body.get());
}
BENCHMARK(BM_PhysicsStepBullet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
