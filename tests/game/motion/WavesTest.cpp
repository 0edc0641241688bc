/*
 * Checks a sine wave's height function, the water mesh that samples it and the body that floats on
 * it, in scenes built from JSON. Each test loads its scene first, because the wave is reached
 * through the static WaveManager::instance. StepSeconds and Step move the wave's phase on, and
 * StepPhysics gives the floating body its push. The floater tests flatten the wave to amplitude 0,
 * so a body's y alone sets its depth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "game/GameFixture.h"
#include "game/motion/WaveManager.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace {

using engine::Vector3;
using nlohmann::json;
using testing_support::ExpectNear;
using testing_support::Vec;

constexpr float kPi = std::numbers::pi_v<float>;

// Fields left out keep the component's defaults. The tests rely on these being amplitude 1, length
// 2, speed 1 and offset 0.
json Wave(json fields = json::object()) {
    fields["type"] = "WaveManager";
    return {{"name", "Wave"}, {"components", {fields}}};
}

class WavesTest : public testing_support::GameFixture {
protected:
    // Valid only once a scene with a wave has been loaded, since it dereferences the shared
    // instance.
    game::WaveManager& wave() { return *game::WaveManager::instance; }
};

TEST_F(WavesTest, TheHeightIsASineOfXWhosePhaseRunsAtItsSpeed) {
    LoadScene({{"objects", {Wave()}}});
    EXPECT_NEAR(wave().GetWaveHeight(0), 0, 1e-6f);
    EXPECT_NEAR(wave().GetWaveHeight(kPi), 1, 1e-6f);  // sin(pi / 2) at the default length 2
    StepSeconds(1);
    EXPECT_NEAR(wave().offset, 1, 1e-4f);
    EXPECT_NEAR(wave().GetWaveHeight(0), std::sin(1.0f), 1e-4f);
    // The whole wave moved back by one radian of phase: 2 units of x at length 2.
    EXPECT_NEAR(wave().GetWaveHeight(kPi - 2), 1, 1e-4f);

    LoadScene({{"objects", {Wave({{"amplitude", 0.5}, {"length", 4}, {"offset", 1}})}}});
    // 2 / 4 + 1 = 1.5 radians, scaled by 0.5. No step has run since the load, so the offset is
    // still 1.
    EXPECT_NEAR(wave().GetWaveHeight(2), 0.5f * std::sin(1.5f), 1e-6f);
}

TEST_F(WavesTest, ASecondWaveRemovesItselfAndTheFirstStays) {
    json second = Wave({{"speed", 5}});
    second["name"] = "Second";
    second["components"].push_back({{"type", "MeshFilter"}});
    LoadScene({{"objects", {Wave(), second}}});
    // The second component can still be found right after loading. The Ref is kept so that its
    // removal can be seen later, when it tests false.
    engine::Ref<game::WaveManager> removed = &Get<game::WaveManager>("/Second");
    StepSeconds(1);
    EXPECT_EQ(&wave(), &Get<game::WaveManager>("/Wave"));
    EXPECT_EQ(ConsoleCount("Instance already exists, destroying object!"), 1);
    EXPECT_FALSE(removed);
    // This component only: its object and the rest of it stay.
    EXPECT_EQ(Object("/Second").GetComponent<game::WaveManager>(), nullptr);
    // The mesh filter was added to the second object just for this: a neighbour that has to
    // outlive the removed component.
    EXPECT_NE(Object("/Second").GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_TRUE(Object("/Second").activeSelf());
    EXPECT_EQ(Transcript("error").size(), 0u);
}

TEST_F(WavesTest, TheWaterFollowsTheWaveAtItsOwnXPlusEachVertexXIgnoringScaleAndTurn) {
    json water = {
        {"name", "Water"},
        {"transform", {{"position", {3, -1, 0}}, {"rotation", {0, 30, 0}}, {"scale", {2, 1, 2}}}},
        {"components",
         {{{"type", "MeshFilter"}, {"size", {8, 8}}, {"resolution", 9}},
          {{"type", "MeshRenderer"}},
          {{"type", "WaterManager"}}}}};
    LoadScene({{"objects", {Wave({{"amplitude", 0.7}, {"length", 1.5}}), water}}});
    Step(20);
    const engine::Mesh& mesh = Get<engine::MeshFilter>("/Water").mesh();
    // 9 by 9 vertices over 8 by 8 units, so they lie 1 apart and run from -4 to 4 on both axes.
    ASSERT_EQ(mesh.vertices().size(), 81u);
    // The wave is sampled at the object's x, 3, plus the vertex's local x: a vertex at -3 takes
    // the height at 0. With scale and turn applied the sum would differ. The height is stored as
    // it comes, without making up for the object's y of -1.
    for (const Vector3& v : mesh.vertices())
        EXPECT_NEAR(v.y, 0.7f * std::sin((3 + v.x) / 1.5f + wave().offset), 1e-5f) << v.x;
    ExpectNear(mesh.vertices()[10], {-3, mesh.vertices()[10].y, -3});  // x and z stay
    // The normals lean with the slope.
    EXPECT_GT(std::fabs(mesh.normals()[40].x), 0.1f);
}

// Gravity and both drags of the body are switched off, so any change in its motion after a step
// comes from the floater.
class FloaterTest : public WavesTest {
protected:
    // A flat sea at height 0 and one body of mass 5, moving by itself only as the floater says.
    void LoadBody(const Vector3& position, json body = json::object(),
                  json floater = json::object()) {
        // These keys are written after the caller's, so a case can add a velocity but can't change
        // the mass or turn gravity back on.
        body["type"] = "Rigidbody";
        body["mass"] = 5;
        body["useGravity"] = false;
        body["drag"] = 0;
        body["angularDrag"] = 0;
        floater["type"] = "Floater";
        floater["rigidBody"] = "/Crate";
        json crate = {{"name", "Crate"},
                      {"transform", {{"position", Vec(position)}}},
                      {"components", {body, {{"type", "BoxCollider"}}, floater}}};
        LoadScene({{"objects", {Wave({{"amplitude", 0}}), crate}}});
    }
    engine::Rigidbody& Body() { return Get<engine::Rigidbody>("/Crate"); }
};

// The expected speed is (-g / floaterCount + share * displacementAmount * g) * dt, where share is
// the depth below the wave, capped at 1. The defaults are count 1, displacement 3 and full lift
// from depth 1. At depth 0.5 that is -g + 0.5 * 3 * g = 0.5 g.
TEST_F(FloaterTest, LiftGrowsWithDepthUpToFullAtDepthBeforeSubmergedAndNotAtTheSurface) {
    const float g = 9.81f, dt = kPhysicsStep;
    struct Case {
        float depth;
        // An empty {} is a JSON null here, which turns into an object when LoadBody writes its
        // first key.
        json floater;
        float velocityY;  // after one step
    } cases[] = {
        {0, {}, -g * dt},                                   // at the surface: gravity only
        {2, {}, (-g + 3 * g) * dt},                         // deep: the full lift
        {0.5f, {}, (-g + 1.5f * g) * dt},                   // half way
        {2, {{"floaterCount", 2}}, (-g / 2 + 3 * g) * dt},  // its share of gravity
        {1, {{"displacementAmount", 1}}, 0},                // exactly balanced
    };
    for (const Case& c : cases) {
        // Loading anew for each case puts the body back at rest, so one step's gain is its whole
        // velocity.
        LoadBody({0, -c.depth, 0}, json::object(), c.floater);
        StepPhysics();
        EXPECT_NEAR(Body().velocity.y, c.velocityY, 1e-3f) << c.depth << " " << c.floater.dump();
    }
}

TEST_F(FloaterTest, UnderWaterMotionAndSpinAreDampedByTheLift) {
    LoadBody({0, -2, 0}, {{"velocity", {2, 0, 0}}, {"angularVelocity", {0, 1, 0}}});
    StepPhysics();
    // At depth 2 the lift factor is the full 3. The loss is that factor times the speed, the drag
    // factor and the step; spin loses by the same rule, with 0.5 in place of 0.99.
    EXPECT_NEAR(Body().velocity.x, 2 - 3 * 2 * 0.99f * kPhysicsStep, 1e-3f);
    EXPECT_NEAR(Body().angularVelocity.y, 1 - 3 * 1 * 0.5f * kPhysicsStep, 1e-3f);

    LoadBody({0, 1, 0}, {{"velocity", {2, 0, 0}}, {"angularVelocity", {0, 1, 0}}});
    StepPhysics();
    EXPECT_NEAR(Body().velocity.x, 2, 1e-4f);  // above water: untouched
    EXPECT_NEAR(Body().angularVelocity.y, 1, 1e-4f);
}

}  // namespace
