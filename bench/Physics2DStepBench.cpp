// The 2D physics adaptor's step against a bare Box2D world holding the same bodies: circles
// raining onto a wide static floor, so contacts come and go as in play.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>

#include "BenchSupport.h"

namespace {

// Both benchmarks drop the same circles, placed by Layout, onto the same floor, sized by
// FloorWidth, and time one physics step per iteration after an untimed warm-up. One goes through a
// JSON scene and the engine's 2D physics, the other through a b2World built by hand. The
// difference is the adaptor's overhead only as long as shapes, masses, step length and warm-up
// agree, so change them on both sides.
constexpr float kStep = 1.0f / 50.0f;
// Circles of radius 0.5 placed 1.2 apart start with a gap of 0.2.
constexpr float kSpacing = 1.2f;
constexpr int kWarmSteps = 50;  // a second of falling: some have landed, most are in the air

struct Placement {
    float x, y;
};

// Fills a square grid row by row. For 1000 bodies side is 32, so body 999 is in column 7 of row
// 31, at x = 8.4 and y = 39.2.
std::vector<Placement> Layout(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            {static_cast<float>(i % side) * kSpacing, 2 + static_cast<float>(i / side) * kSpacing});
    return out;
}

// For 1000 bodies this is 32 * 1.2 + 4 = 42.4. Centred at width / 2 - 2 = 19.2, the floor runs
// from x = -2 to 40.4, past the last column at 37.2.
float FloorWidth(int count) {
    return static_cast<float>(std::ceil(std::sqrt(static_cast<double>(count)))) * kSpacing + 4;
}

void BM_Physics2DStepAdaptor(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    float width = FloorWidth(count);
    nlohmann::json objects = {
        {{"name", "Floor"},
         {"transform", bench::Position(width / 2 - 2, 0, 0)},
         {"components", {{{"type", "BoxCollider2D"}, {"size", {width, 1}}}}}}};
    for (const Placement& p : Layout(count))
        objects.push_back(
            {{"name", "Body"},
             {"transform", bench::Position(p.x, p.y, 0)},
             {"components",
              {{{"type", "Rigidbody2D"}}, {{"type", "CircleCollider2D"}, {"radius", 0.5f}}}}});
    bench::HeadlessEngine headless;
    engine::Engine& engine = headless.Start();
    const support::ScratchFolder folder("arcade-bench-physics2d");
    bench::WriteSingleSceneMode(folder.path(), {{"objects", objects}});
    engine.scenes.SetMode(engine::GameMode::Load(folder.path()));
    engine.scenes.LoadNow(0);
    engine::Scene& scene = *engine.activeScene();
    // Physics is stepped directly instead of through Frame, which keeps the rest of a frame out of
    // the timing.
    for (int i = 0; i < kWarmSteps; ++i) engine.physics2d.Step(scene, kStep);
    for (auto _ : state) engine.physics2d.Step(scene, kStep);
}
BENCHMARK(BM_Physics2DStepAdaptor)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Physics2DStepBox2D(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    float width = FloorWidth(count);
    b2World world({0, -9.81f});
    b2BodyDef floorDef;
    floorDef.position = {width / 2 - 2, 0};
    b2PolygonShape floorShape;
    // SetAsBox takes half extents, so this is the same box, width by 1, as in the scene.
    floorShape.SetAsBox(width / 2, 0.5f);
    world.CreateBody(&floorDef)->CreateFixture(&floorShape, 0);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fixture;
    // CreateFixture clones the shape, so one circle and one fixture definition serve all the
    // bodies.
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = 0.4f;
    for (const Placement& p : Layout(count)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {p.x, p.y};
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&fixture);
        b2MassData mass;
        body->GetMassData(&mass);
        // At density 1 the circle weighs about 0.785, so its inertia is scaled by about 1.27. This
        // must come before the mass is overwritten, or the factor would be 1.
        mass.I *= 1 / mass.mass;  // mass 1, as the adaptor sets it
        mass.mass = 1;
        body->SetMassData(&mass);
    }
    // The 8 velocity and 3 position iterations drive the solver's cost, so the warm-up and the
    // timed loop use the same numbers.
    for (int i = 0; i < kWarmSteps; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
}
BENCHMARK(BM_Physics2DStepBox2D)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
