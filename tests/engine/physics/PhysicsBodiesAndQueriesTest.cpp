/*
 * Checks rigid bodies and spatial queries by loading small scenes, running a given number of fixed
 * physics steps and comparing poses, velocities and hits with values worked out by hand. Both
 * suites use the same fixture under two names: one mostly steps the simulation, the other mostly
 * queries a scene that was never stepped. Code changes made through transforms or component fields
 * are taken up by the next step, or by the next query. The step is 0.02 s, as the expected values
 * show: 1 m/s covers 0.2 in ten steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsFixture.h"
#include "support/ExpectNear.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::ForceMode;
using engine::QueryTriggers;
using testing_support::ExpectNear;

using PhysicsBodiesTest = PhysicsFixture;
using PhysicsQueriesTest = PhysicsFixture;

// A dynamic sphere of diameter 1 without gravity, so that any velocity it gains comes from what
// the test does to it.
json Floating(const std::string& name, const Vector3& position, float mass = 1) {
    return Node(name, position, {Sphere(0.5f), Body({{"useGravity", false}, {"mass", mass}})});
}

// Keeps the order of the query's result, so comparing the names also checks that order.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject().name);
    return names;
}

// --- Bodies ----------------------------------------------------------------------------------

TEST_F(PhysicsBodiesTest, ADynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
    // 50 steps make one second. The sum gives 9.81 * 0.0004 * 1275 = 5.003, where the continuous
    // formula would give 4.905; the tolerance of 0.001 tells them apart. The speed is 9.81 * 0.02
    // * 50 = 9.81.
    LoadScene(SceneOf({Node("Stone", {1, 10, 2}, {Sphere(0.5f), Body()})}));
    StepPhysics(50);
    // Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
    float drop = 9.81f * kPhysicsStep * kPhysicsStep * 50 * 51 / 2;
    ExpectNear(PositionOf("/Stone"), {1, 10 - drop, 2}, 1e-3f);
    ExpectNear(BodyAt("/Stone").velocity, {0, -9.81f * kPhysicsStep * 50, 0}, 1e-3f);
    EXPECT_EQ(physics().stepCount(), 50);
}

// Only a body the simulation carries out of the world goes: one that code put down there stays.
TEST_F(PhysicsBodiesTest, ADynamicBodyThatFallsOutOfTheWorldIsRemoved) {
    // Stone starts half a unit above the limit. After 5 steps it has dropped 0.06 and is still
    // there; it passes the limit at step 16 (9.81 * 0.0004 * 136 = 0.53), well within the 35 steps
    // run.
    const float limit = engine::Physics::kFallLimit;
    LoadScene(SceneOf(
        {Node("Holder", {0, 0, 0}, json::array(),
              {Node("Stone", {0, limit + 0.5f, 0}, {Sphere(0.5f), Body()},
                    {Node("Moss", {0, 0, 0}, json::array())})}),
         Node("Balloon", {5, limit + 0.5f, 0}, {Sphere(0.5f), Body({{"useGravity", false}})}),
         Node("Lift", {10, limit - 50, 0}, {Sphere(0.5f), Body({{"isKinematic", true}})}),
         Node("Rock", {15, limit - 50, 0}, {Sphere(0.5f)})}));
    StepPhysics(5);
    ASSERT_NE(scene().FindPath("/Holder/Stone"), nullptr) << "still above the limit";
    StepPhysics(30);
    EXPECT_EQ(scene().FindPath("/Holder/Stone"), nullptr);
    EXPECT_EQ(scene().FindPath("/Holder/Stone/Moss"), nullptr);
    // Four reasons to stay: Holder is merely the parent of what fell, Balloon floats above the
    // limit, Lift is kinematic, and Rock has a collider but no body. Moss, a child of Stone, had
    // to go with it.
    for (const char* stays : {"/Holder", "/Balloon", "/Lift", "/Rock"})
        EXPECT_NE(scene().FindPath(stays), nullptr) << stays;
}

TEST_F(PhysicsBodiesTest, AChildBodyWritesItsWorldPoseThroughItsParent) {
    LoadScene(SceneOf({Node("Holder", {0, 10, 0}, json::array(),
                            {Node("Stone", {3, 0, 0}, {Sphere(0.5f), Body()})})}));
    StepPhysics(10);
    // Ten steps drop the stone by 9.81 * 0.0004 * 55 = 0.216. The simulation works in world space,
    // so the write-back has to take off the parent's height of 10: world y is 10 - 0.216, local y
    // is -0.216.
    float drop = 9.81f * kPhysicsStep * kPhysicsStep * 10 * 11 / 2;
    ExpectNear(PositionOf("/Holder/Stone"), {3, 10 - drop, 0}, 1e-3f);
    ExpectNear(Object("/Holder/Stone").transform().localPosition(), {3, -drop, 0}, 1e-3f);
    EXPECT_EQ(PositionOf("/Holder"), Vector3(0, 10, 0));
}

TEST_F(PhysicsBodiesTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
    LoadScene(SceneOf(
        {Node("Puck", {0, 0, 0},
              {Sphere(0.5f), Body({{"useGravity", false}, {"velocity", Vec({1, 0, 0})}})})}));
    StepPhysics(10);
    ExpectNear(PositionOf("/Puck"), {0.2f, 0, 0}, 1e-4f);
    // Setting the transform moves the body without stopping it: from x = 0 the kept 1 m/s gives
    // 0.2 again in ten steps, now at z = 5.
    Object("/Puck").transform().SetPosition({0, 0, 5});
    StepPhysics(10);
    ExpectNear(PositionOf("/Puck"), {0.2f, 0, 5}, 1e-4f);
}

TEST_F(PhysicsBodiesTest, GravityIsSettable) {
    LoadScene(SceneOf({Node("Stone", {0, 10, 0}, {Sphere(0.5f), Body()})}));
    EXPECT_EQ(physics().gravity(), Vector3(0, -9.81f, 0));
    // Set before the first step, so the stone has no speed yet and its position must stay exactly
    // equal. Gravity may then point anywhere: 2 along x gives 2 * 0.02 = 0.04 after one step.
    physics().SetGravity({0, 0, 0});
    StepPhysics(10);
    EXPECT_EQ(PositionOf("/Stone"), Vector3(0, 10, 0));
    physics().SetGravity({2, 0, 0});
    StepPhysics(1);
    ExpectNear(BodyAt("/Stone").velocity, {2 * kPhysicsStep, 0, 0}, 1e-5f);
}

TEST_F(PhysicsBodiesTest, UseGravityFalseFloats) {
    LoadScene(SceneOf({Floating("Balloon", {0, 10, 0})}));
    StepPhysics(20);
    EXPECT_EQ(PositionOf("/Balloon"), Vector3(0, 10, 0));
    // The field is read while running, not just at load: one step later the body falls at 9.81 *
    // 0.02 = 0.196.
    BodyAt("/Balloon").useGravity = true;
    StepPhysics(1);
    EXPECT_NEAR(BodyAt("/Balloon").velocity.y, -9.81f * kPhysicsStep, 1e-4f);
}

// The same push of 10 on a mass of 2. Force gives 10 / 2 * 0.02 = 0.1, Acceleration ignores the
// mass and gives 0.2, Impulse ignores the time and gives 5, VelocityChange ignores both and gives
// 10. The spheres start 3 apart, so none touches another.
TEST_F(PhysicsBodiesTest, AddForceModes) {
    LoadScene(
        SceneOf({Floating("Force", {0, 0, 0}, 2), Floating("Acceleration", {3, 0, 0}, 2),
                 Floating("Impulse", {6, 0, 0}, 2), Floating("VelocityChange", {9, 0, 0}, 2)}));
    BodyAt("/Force").AddForce({10, 0, 0});
    BodyAt("/Acceleration").AddForce({10, 0, 0}, ForceMode::Acceleration);
    BodyAt("/Impulse").AddForce({10, 0, 0}, ForceMode::Impulse);
    BodyAt("/VelocityChange").AddForce({10, 0, 0}, ForceMode::VelocityChange);
    StepPhysics(1);
    ExpectNear(BodyAt("/Force").velocity, {10.0f / 2 * kPhysicsStep, 0, 0}, 1e-5f);
    ExpectNear(BodyAt("/Acceleration").velocity, {10 * kPhysicsStep, 0, 0}, 1e-5f);
    ExpectNear(BodyAt("/Impulse").velocity, {5, 0, 0}, 1e-5f);
    ExpectNear(BodyAt("/VelocityChange").velocity, {10, 0, 0}, 1e-5f);
    // A force lasts one step.
    StepPhysics(1);
    // Without a new call the speed stays at 0.1; a force that was not cleared would have made it
    // 0.2.
    ExpectNear(BodyAt("/Force").velocity, {10.0f / 2 * kPhysicsStep, 0, 0}, 1e-5f);
}

TEST_F(PhysicsBodiesTest, SettingTheVelocityFieldMovesTheBody) {
    LoadScene(SceneOf({Floating("Puck", {0, 0, 0})}));
    // Writing the field is enough, with no call to apply it: 2 m/s over 5 steps of 0.02 s is 0.2.
    BodyAt("/Puck").velocity = {0, 0, 2};
    StepPhysics(5);
    ExpectNear(PositionOf("/Puck"), {0, 0, 0.2f}, 1e-5f);
    ExpectNear(BodyAt("/Puck").velocity, {0, 0, 2}, 1e-5f);
}

TEST_F(PhysicsBodiesTest, DragSlowsABody) {
    LoadScene(SceneOf(
        {Node("Puck", {0, 0, 0},
              {Sphere(0.5f),
               Body({{"useGravity", false}, {"drag", 1.0f}, {"velocity", Vec({10, 0, 0})}})})}));
    StepPhysics(1);
    // The drag divides the speed instead of subtracting from it: 10 / 1.02 = 9.804. Multiplying by
    // 1 - 0.02 would give 9.8, which the tolerance rejects.
    EXPECT_NEAR(BodyAt("/Puck").velocity.x, 10 / (1 + kPhysicsStep * 1.0f), 1e-3f);
}

TEST_F(PhysicsBodiesTest, ExplosionPushesAwayFromTheCentreWithLinearFalloff) {
    LoadScene(SceneOf({Floating("Near", {2, 0, 0}), Floating("Far", {4, 0, 0}),
                       Floating("Beyond", {6, 0, 0}), Floating("Behind", {0, 0, -3})}));
    // Distance is measured to the body's position, not to the sphere's surface: Near gets 100 *
    // 0.6 * 0.02 = 1.2, Far 0.4 and Behind 0.8 along -z. Beyond, at 6, lies outside the radius of
    // 5 and must not move at all.
    for (const char* path : {"/Near", "/Far", "/Beyond", "/Behind"})
        BodyAt(path).AddExplosionForce(100, {0, 0, 0}, 5);
    StepPhysics(1);
    // Force 100 * (1 - d / 5) for one step on a 1 kg body.
    ExpectNear(BodyAt("/Near").velocity, {100 * (1 - 2 / 5.0f) * kPhysicsStep, 0, 0}, 1e-4f);
    ExpectNear(BodyAt("/Far").velocity, {100 * (1 - 4 / 5.0f) * kPhysicsStep, 0, 0}, 1e-4f);
    EXPECT_EQ(BodyAt("/Beyond").velocity, Vector3(0, 0, 0));
    ExpectNear(BodyAt("/Behind").velocity, {0, 0, -100 * (1 - 3 / 5.0f) * kPhysicsStep}, 1e-4f);
    EXPECT_GT(BodyAt("/Near").velocity.x, BodyAt("/Far").velocity.x);
}

TEST_F(PhysicsBodiesTest, ExplosionUpwardsModifierLiftsBodies) {
    // Both bodies are 2 from the centre, so the falloff is equal and just the last argument
    // differs. They lie on different axes so that they do not meet.
    LoadScene(SceneOf({Floating("Flat", {2, 0, 0}), Floating("Lifted", {0, 0, 2})}));
    BodyAt("/Flat").AddExplosionForce(100, {0, 0, 0}, 5, 0);
    BodyAt("/Lifted").AddExplosionForce(100, {0, 0, 0}, 5, 1);
    StepPhysics(1);
    Vector3 flat = BodyAt("/Flat").velocity;
    Vector3 lifted = BodyAt("/Lifted").velocity;
    EXPECT_NEAR(flat.y, 0, 1e-6f);
    // As if the explosion were 1 below its centre: direction (0, 1, 2) / sqrt(5); same strength.
    EXPECT_GT(lifted.y, 0);
    EXPECT_NEAR(lifted.y / lifted.z, 0.5f, 1e-3f);
    // The modifier bends the direction only: the falloff still uses the distance of 2 from the
    // real centre, so both speeds are 1.2.
    EXPECT_NEAR(glm::length(lifted), glm::length(flat), 1e-4f);
}

TEST_F(PhysicsBodiesTest, SleepStopsABodyUntilWokenOrPushed) {
    LoadScene(SceneOf({Node("Stone", {0, 10, 0}, {Sphere(0.5f), Body()})}));
    StepPhysics(2);
    auto& stone = BodyAt("/Stone");
    EXPECT_FALSE(stone.IsSleeping());
    // Sleep takes effect at once, without a step: it sets the velocity to zero and the state can
    // be read back directly.
    stone.Sleep();
    EXPECT_TRUE(stone.IsSleeping());
    EXPECT_EQ(stone.velocity, Vector3(0, 0, 0));
    Vector3 where = PositionOf("/Stone");
    StepPhysics(10);
    EXPECT_TRUE(stone.IsSleeping());
    EXPECT_EQ(PositionOf("/Stone"), where);

    stone.WakeUp();
    EXPECT_FALSE(stone.IsSleeping());
    StepPhysics(1);
    EXPECT_LT(PositionOf("/Stone").y, where.y);

    // Sleeping again clears the falling speed; the push along z must then wake the body by itself,
    // with no WakeUp call.
    stone.Sleep();
    stone.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    StepPhysics(1);
    EXPECT_FALSE(stone.IsSleeping());
    EXPECT_GT(PositionOf("/Stone").z, 0);
}

TEST_F(PhysicsBodiesTest, ABodyAtRestFallsAsleep) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10})}),
                       Node("Crate", {0, 1.2f, 0}, {Box(), Body()})}));
    // The crate drops 0.2 before it rests at y = 1, since the ground's top and the crate's half
    // height are 0.5 each. 250 steps are 5 s, which leaves room for the fall and the 2 s at rest.
    StepPhysics(250);  // Bullet puts a body to sleep after 2 s at rest
    EXPECT_TRUE(BodyAt("/Crate").IsSleeping());
}

TEST_F(PhysicsBodiesTest, FreezeRotationKeepsTheOrientation) {
    LoadScene(
        SceneOf({Node("Spinner", {0, 0, 0},
                      {Box(), Body({{"useGravity", false}, {"angularVelocity", Vec({0, 3, 0})}})}),
                 Node("Frozen", {5, 0, 0},
                      {Box(), Body({{"useGravity", false},
                                    {"freezeRotation", true},
                                    {"angularVelocity", Vec({0, 3, 0})}})})}));
    StepPhysics(10);
    // About +y by about 3 rad/s * 0.2 s (a little less: the default angular drag), as glm turns.
    engine::Quaternion turned = Object("/Spinner").transform().rotation();
    engine::Quaternion expected = glm::angleAxis(0.6f, Vector3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared; near 1 means nearly the same orientation.
    EXPECT_GT(std::fabs(glm::dot(turned, expected)), 0.9999f);
    // Angular drag divides the speed by 1 + 0.02 * 0.05 = 1.001 in each step, so 3 becomes about
    // 2.970 after ten.
    EXPECT_NEAR(BodyAt("/Spinner").angularVelocity.y, 3 / std::pow(1 + kPhysicsStep * 0.05f, 10.0f),
                1e-3f);
    EXPECT_EQ(Object("/Frozen").transform().rotation(), engine::IdentityRotation());
    // Freezing also discards the angular velocity loaded from the scene, and does so exactly.
    EXPECT_EQ(BodyAt("/Frozen").angularVelocity, Vector3(0, 0, 0));
}

TEST_F(PhysicsBodiesTest, ADynamicBodyIsStoppedByAStaticCollider) {
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10})}),
                       Node("Ball", {0, 3, 0}, {Sphere(0.5f), Body()})}));
    StepPhysics(150);
    // The ground is 1 thick around y = 0, so its top is at 0.5; the ball's radius of 0.5 puts its
    // centre at 1.
    EXPECT_NEAR(PositionOf("/Ball").y, 1.0f, 0.05f);
}

TEST_F(PhysicsBodiesTest, ALargeSceneJoinsInBulkAndItsBodiesLeaveOneByOne) {
    // Enough crates to join the world as one spread-out batch, whose bodies Bullet then lists in
    // the scene's order; removing every other one afterwards must take out those and no others.
    constexpr int kCrates = 100;
    auto crate = [](int i) { return "Crate" + std::to_string(i); };
    // Crates 1 wide stand 2 apart, so they never touch and each falls on its own. The ground is
    // centred at x = 100 and 200 wide, which puts the whole row over it.
    auto x = [](int i) { return 2.0f * static_cast<float>(i); };
    json objects = json::array({Node("Ground", {x(kCrates / 2), 0, 0}, {Box({x(kCrates), 1, 2})})});
    for (int i = 0; i < kCrates; ++i)
        objects.push_back(Node(crate(i), {x(i), 3, 0}, {Box(), Body()}));
    LoadScene(SceneOf(objects));
    StepPhysics(5);
    // After 5 steps the crates have fallen just 0.06 and are still in the air, so bodies are taken
    // out of a moving world. The even ones go, from Crate0 on.
    for (int i = 0; i < kCrates; i += 2) scene().Destroy(Object("/" + crate(i)));
    StepPhysics(100);
    for (int i = 0; i < kCrates; ++i) {
        // One ray down each column tells which body is left there: the ground under a removed
        // crate, otherwise the crate itself, come to rest at y = 1.
        auto hit = physics().Raycast({x(i), 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value()) << crate(i);
        bool removed = i % 2 == 0;
        EXPECT_EQ(hit->gameObject->name, removed ? "Ground" : crate(i));
        if (!removed) {
            EXPECT_NEAR(PositionOf("/" + crate(i)).y, 1.0f, 0.05f) << crate(i);
        }
    }
}

TEST_F(PhysicsBodiesTest, CollidersOnChildrenArePartOfTheBody) {
    // A dumbbell: one body, two spheres on children, resting on the ground on both.
    LoadScene(SceneOf({Node("Ground", {0, 0, 0}, {Box({10, 1, 10})}),
                       Node("Dumbbell", {0, 2, 0}, {Body()},
                            {Node("Left", {-1, 0, 0}, {Sphere(0.5f)}),
                             Node("Right", {1, 0, 0}, {Sphere(0.5f)})})}));
    // The owner is found through the parent and is known right after loading, before any step.
    EXPECT_EQ(Get<engine::SphereCollider>("/Dumbbell/Left").attachedRigidbody(),
              &BodyAt("/Dumbbell"));
    StepPhysics(150);
    // The parent has no collider of its own; it is held at y = 1 by the two spheres alone. Left at
    // the same height shows that the pair did not tip over.
    EXPECT_NEAR(PositionOf("/Dumbbell").y, 1.0f, 0.05f);
    EXPECT_NEAR(PositionOf("/Dumbbell/Left").y, 1.0f, 0.05f);
    EXPECT_NEAR(PositionOf("/Dumbbell/Right").x, 1.0f, 0.05f);
    auto hit = physics().Raycast({1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    // A hit names the object that carries the collider, while the rigidbody is the one above it.
    EXPECT_EQ(hit->gameObject, &Object("/Dumbbell/Right"));
    EXPECT_EQ(hit->rigidbody, &BodyAt("/Dumbbell"));
}

// Colliders are looked over again only when their owners may change: a body arriving above one
// and a move to another parent both give it its new body.
TEST_F(PhysicsBodiesTest, AColliderJoinsTheBodyThatArrivesAboveItOrThatItMovesUnder) {
    LoadScene(SceneOf({Node("Crate", {0, 0, 0}, json::array(), {Node("Lid", {0, 0, 0}, {Box()})}),
                       Node("Cart", {5, 0, 0}, {Body({{"useGravity", false}})})}));
    // Casts a ray down at the given x and returns the body of what it meets. Null stands for a
    // collider without a body; a miss returns null too but also fails the test.
    auto bodyUnder = [&](float x) {
        auto hit = physics().Raycast({x, 5, 0}, {0, -1, 0});
        EXPECT_TRUE(hit.has_value()) << x;
        return hit ? hit->rigidbody : nullptr;
    };
    StepPhysics(1);
    EXPECT_EQ(bodyUnder(0), nullptr);
    // Lid has been in the world as a collider without a body. The body added to its parent must
    // claim it by the next step; gravity is off so that it stays under the ray.
    Object("/Crate").AddComponent<engine::Rigidbody>().useGravity = false;
    StepPhysics(1);
    EXPECT_EQ(bodyUnder(0), &BodyAt("/Crate"));
    // The true keeps Lid's world pose, so the ray at x = 0 still meets it although Cart stands at
    // x = 5. Only its owner changes.
    Object("/Crate/Lid").transform().SetParent(&Object("/Cart").transform(), true);
    StepPhysics(1);
    EXPECT_EQ(bodyUnder(0), &BodyAt("/Cart"));
}

// The wall's face starts at 0.5 and the ball's edge at 0.7. Twenty moves of 0.05 bring the face to
// 1.5, so a ball pushed fully clear would be centred at 2.0; the limit of 1.7 allows for overlap
// not yet resolved.
TEST_F(PhysicsBodiesTest, AKinematicBodyTeleportedIntoADynamicOneShovesItAside) {
    LoadScene(SceneOf({Node("Wall", {0, 0, 0}, {Box({1, 4, 4}), Body({{"isKinematic", true}})}),
                       Node("Ball", {1.2f, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}})})}));
    for (int i = 1; i <= 20; ++i) {
        Object("/Wall").transform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        StepPhysics(1);
    }
    EXPECT_EQ(PositionOf("/Wall"), Vector3(1.0f, 0, 0));
    // Penetration recovery pushes the ball ahead of the wall, without giving it a velocity.
    EXPECT_GT(PositionOf("/Ball").x, 1.7f);
}

TEST_F(PhysicsBodiesTest, AKinematicMovePositionPushesWithItsVelocityAndIsNotPushed) {
    LoadScene(SceneOf(
        {Node("Paddle", {0, 0, 0}, {Box({1, 4, 4}), Body({{"isKinematic", true}}), Recording()}),
         Node("Ball", {1.2f, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}}), Recording()})}));
    for (int i = 1; i <= 10; ++i) {
        // Unlike setting the transform, MovePosition gives the paddle a speed for the contact: 0.1
        // in 0.02 s is 5 m/s. The ball leaves with most of it, and the paddle must still land
        // exactly where it was sent.
        BodyAt("/Paddle").MovePosition({0.1f * static_cast<float>(i), 0, 0});  // 5 m/s
        StepPhysics(1);
        EXPECT_NEAR(PositionOf("/Paddle").x, 0.1f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_EQ(PositionOf("/Paddle"), Vector3(1.0f, 0, 0));
    EXPECT_GT(BodyAt("/Ball").velocity.x, 4.0f);  // hit at 5 m/s
    EXPECT_GT(PositionOf("/Ball").x, 1.9f);
    const std::vector<CollisionRecord> hits = CollisionsOf("OnCollisionEnter");
    // One contact makes one record for each side.
    ASSERT_EQ(hits.size(), 2u);
    for (const CollisionRecord& record : hits) {
        // The sign depends on who receives the event: the paddle sees 5 - 0 = 5, the ball 0 - 5 =
        // -5.
        float expected = record.receiver == "Paddle" ? 5.0f : -5.0f;
        EXPECT_NEAR(record.collision.relativeVelocity.x, expected, 1e-3f) << record.receiver;
    }
}

TEST_F(PhysicsBodiesTest, SwitchingToKinematicStopsTheSimulationOfTheBody) {
    LoadScene(SceneOf({Node("Stone", {0, 10, 0}, {Sphere(0.5f), Body()})}));
    StepPhysics(5);
    BodyAt("/Stone").isKinematic = true;
    // One step lets the switch take effect before the place is noted; from then on it must not
    // change at all. Made dynamic again, the stone falls within 3 steps.
    StepPhysics(1);
    Vector3 where = PositionOf("/Stone");
    StepPhysics(10);
    EXPECT_EQ(PositionOf("/Stone"), where);
    BodyAt("/Stone").isKinematic = false;
    StepPhysics(3);
    EXPECT_LT(PositionOf("/Stone").y, where.y);
}

// A carried piece: its solid switched off, its body kinematic. It stays where code puts it and
// touches nothing; given its solid back it shoves again, made dynamic it falls.
TEST_F(PhysicsBodiesTest, AKinematicBodyWithoutASolidFollowsItsObjectAndComesBackWhole) {
    LoadScene(SceneOf({Node("Crate", {0, 0, 0}, {Box({1, 4, 4}), Body({{"isKinematic", true}})}),
                       Node("Ball", {1.2f, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}})})}));
    // With its collider off, the crate is moved right through the ball: its face would end at 1.5,
    // past the ball's centre at 1.2, yet the ball must not move at all.
    Get<engine::BoxCollider>("/Crate").SetEnabled(false);
    for (int i = 1; i <= 20; ++i) {
        Object("/Crate").transform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        StepPhysics(1);
    }
    EXPECT_EQ(PositionOf("/Crate"), Vector3(1.0f, 0, 0));
    EXPECT_EQ(PositionOf("/Ball"), Vector3(1.2f, 0, 0));
    // The crate's top would be at y = 2. The ray ends at y = 0.5, just above the ball, whose
    // surface under x = 1 is at about 0.46, so a hit could only be the crate.
    EXPECT_FALSE(physics().Raycast({1, 5, 0}, {0, -1, 0}, 4.5f).has_value());

    // The collider returns while overlapping the ball, and ten more moves take the crate to x =
    // 1.5 and its face to 2.0. The ball has to be pushed along from 1.2 to beyond 1.9.
    Get<engine::BoxCollider>("/Crate").SetEnabled(true);
    for (int i = 1; i <= 10; ++i) {
        Object("/Crate").transform().SetPosition({1 + 0.05f * static_cast<float>(i), 0, 0});
        StepPhysics(1);
    }
    EXPECT_GT(PositionOf("/Ball").x, 1.9f);

    // Without a collider nothing can hold the crate up, so as a dynamic body it just falls: 0.216
    // in ten steps, past the limit of 0.1.
    Get<engine::BoxCollider>("/Crate").SetEnabled(false);
    BodyAt("/Crate").isKinematic = false;
    StepPhysics(10);
    EXPECT_LT(PositionOf("/Crate").y, -0.1f);
}

// --- Queries ---------------------------------------------------------------------------------

TEST_F(PhysicsQueriesTest, RaycastHitsTheNearestColliderWithPointNormalAndDistance) {
    LoadScene(SceneOf({Node("Near", {0, 0, 5}, {Box()}), Node("Far", {0, 0, 10}, {Box({2, 2, 2})}),
                       Node("Sensor", {0, 0, 2}, {Box({1, 1, 1}, true)})}));
    // The direction has length 3, yet the distance comes back in world units: Near's front face is
    // at 5 - 0.5 = 4.5. The trigger at z = 2 lies in the way and is passed over by default.
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 3});  // any length of direction
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &Object("/Near"));
    EXPECT_EQ(hit->collider, &Get<engine::BoxCollider>("/Near"));
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    ExpectNear(hit->point, {0, 0, 4.5f}, 1e-3f);
    ExpectNear(hit->normal, {0, 0, -1}, 1e-3f);

    // Triggers only when asked.
    auto sensor =
        physics().Raycast({0, 0, 0}, {0, 0, 1}, engine::Physics::kInfinity, QueryTriggers::Collide);
    ASSERT_TRUE(sensor.has_value());
    EXPECT_EQ(sensor->gameObject->name, "Sensor");
    // The trigger's front face is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(sensor->distance, 1.5f, 1e-3f);

    // Misses: wrong way, too short, nothing there.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, -1}).has_value());
    // A maximum distance of 4 ends short of the face at 4.5.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f).has_value());
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}).has_value());
    // A zero direction cannot be normalised; the query answers with no hit.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}).has_value());

    // The hits come nearest first, which the indexing below relies on. Far is 2 deep, so its face
    // is at 10 - 1 = 9. Asking for triggers adds the sensor as a third.
    auto all = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name, "Near");
    EXPECT_EQ(all[1].gameObject->name, "Far");
    EXPECT_NEAR(all[1].distance, 9.0f, 1e-3f);
    EXPECT_EQ(
        physics()
            .RaycastAll({0, 0, 0}, {0, 0, 1}, engine::Physics::kInfinity, QueryTriggers::Collide)
            .size(),
        3u);
}

TEST_F(PhysicsQueriesTest, RotationAppliesToShapes) {
    json turned = Node("Turned", {0, 0, 5}, {Box()});
    turned["transform"]["rotation"] = Vec({0, 45, 0});
    LoadScene(SceneOf({turned}));
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    // Turned by 45 degrees, the box shows an edge at half its diagonal, so the distance is 5 -
    // 0.707 = 4.293 instead of 4.5.
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.5f), 1e-3f);  // the box's edge points at the ray
    // Off the centre line the ray meets a face at 45 degrees.
    auto side = physics().Raycast({0.2f, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(side.has_value());
    // The normal has equal parts of 0.707 along x and z. The test leaves the sign of x open but
    // requires z to point back at the ray.
    EXPECT_NEAR(std::fabs(side->normal.x), std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(side->normal.z, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsQueriesTest, ARayStartingInsideAColliderDoesNotHitIt) {
    LoadScene(SceneOf(
        {Node("Block", {0, 0, 0}, {Box({2, 2, 2})}), Node("Ball", {0, 0, 5}, {Sphere(0.5f)})}));
    // The origin is the centre of Block, whose far side the ray has to cross on its way out; that
    // does not count as a hit either.
    auto hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name, "Ball");
}

TEST_F(PhysicsQueriesTest, QueriesSeeObjectsMovedByCodeBeforeAnyStep) {
    LoadScene(SceneOf({Node("Target", {0, 0, 5}, {Box()})}));
    Object("/Target").transform().SetPosition({0, 0, 20});
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    // The new place gives 20 - 0.5 = 19.5, the old one would give 4.5. So the query itself takes
    // up moved transforms, and the step count of 0 shows that it does so without simulating.
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
    EXPECT_EQ(physics().stepCount(), 0);
}

TEST_F(PhysicsQueriesTest, ScaleAndCentreApplyToShapes) {
    json scaled = Node("Scaled", {0, 0, 10}, {Box()});
    // Scaling z by 4 makes the box 4 deep, so its front face is at 10 - 2 = 8.
    scaled["transform"]["scale"] = Vec({1, 1, 4});
    json centred =
        Node("Centred", {5, 0, 0},
             {{{"type", "SphereCollider"}, {"radius", 0.5f}, {"center", Vec({0, 0, 3})}}});
    // The scale acts on the radius as well as on the centre's offset: radius 0.5 becomes 1, so the
    // front is at 6 - 1 = 5.
    centred["transform"]["scale"] = Vec({2, 2, 2});
    LoadScene(SceneOf({scaled, centred}));
    EXPECT_NEAR(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 8.0f, 1e-3f);
    // Centre (0, 0, 3) scaled by 2 puts the sphere (radius 1) at z = 6.
    auto hit = physics().Raycast({5, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, CapsuleAndMeshShapes) {
    // Direction 2 lays the capsule along z. Its height of 3 includes the round ends, so it reaches
    // 1.5 towards the ray, which hits at 8.5.
    json along = {
        {"type", "CapsuleCollider"}, {"radius", 0.5f}, {"height", 3.0f}, {"direction", 2}};
    // Direction 0 lays it along x, so the ray meets its side at the radius: 10 - 0.5 = 9.5.
    json across = {
        {"type", "CapsuleCollider"}, {"radius", 0.5f}, {"height", 3.0f}, {"direction", 0}};
    // A mesh collider takes either a box size or a list of points. The box of size 2 is met at 10
    // - 1 = 9.
    json boxMesh = {{"type", "MeshCollider"}, {"size", Vec({2, 2, 2})}};
    json hullMesh = {{"type", "MeshCollider"},
                     {"points", json::array({Vec({-1, -1, -1}), Vec({1, -1, -1}), Vec({0, 1, -1}),
                                             Vec({0, 0, 1})})}};
    LoadScene(SceneOf({Node("Along", {0, 0, 10}, {along}), Node("Across", {3, 0, 10}, {across}),
                       Node("BoxMesh", {6, 0, 10}, {boxMesh}),
                       Node("HullMesh", {9, 0, 10}, {hullMesh})}));
    EXPECT_NEAR(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 8.5f, 1e-2f);
    EXPECT_NEAR(physics().Raycast({3, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-2f);
    EXPECT_NEAR(physics().Raycast({6, 0, 0}, {0, 0, 1})->distance, 9.0f, 1e-2f);
    // The hull's back face is at z = -1 (local), a small margin in front of it.
    EXPECT_NEAR(physics().Raycast({9, 0, 0}, {0, 0, 1})->distance, 9.0f, 2e-2f);
}

TEST_F(PhysicsQueriesTest, OverlapSphereFindsTouchingColliders) {
    LoadScene(SceneOf({Node("Block", {0, 0, 0}, {Box()}),
                       Node("Ball", {3, 0, 0}, {Sphere(0.5f), Body({{"useGravity", false}})}),
                       Node("Sensor", {0, 2, 0}, {Box({1, 1, 1}, true)}),
                       Node("Distant", {10, 0, 0}, {Box()})}));
    // The sphere around x = 1 with radius 1 reaches Block's face, 0.5 away, but not Ball's
    // surface, which is 1.5 away.
    EXPECT_EQ(Names(physics().OverlapSphere({1, 0, 0}, 1)), std::vector<std::string>({"Block"}));
    EXPECT_EQ(Names(physics().OverlapSphere({1, 0, 0}, 2)),
              std::vector<std::string>({"Block", "Ball"}));
    // Sensor's nearest corner is at (0.5, 1.5), 1.58 from the centre, so it lies within radius 2
    // and is left out above just because it is a trigger. The names are compared in order, here
    // the scene's order.
    EXPECT_EQ(Names(physics().OverlapSphere({1, 0, 0}, 2, QueryTriggers::Collide)),
              std::vector<std::string>({"Block", "Ball", "Sensor"}));
    EXPECT_TRUE(physics().OverlapSphere({5, 5, 5}, 1).empty());
    // Inside a collider counts.
    EXPECT_EQ(Names(physics().OverlapSphere({10, 0, 0}, 0.1f)),
              std::vector<std::string>({"Distant"}));
}

TEST_F(PhysicsQueriesTest, QueriesWithoutAnActiveSceneFindNothing) {
    // Starts the engine without loading a scene, so the queries have no world to look in and must
    // return empty results.
    StartEngine();
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 10).empty());
    EXPECT_EQ(physics().stepCount(), 0);
}

TEST_F(PhysicsQueriesTest, ComponentFieldsLoadFromSceneFiles) {
    LoadScene(SceneOf(
        {Node("Thing", {0, 0, 0},
              {{{"type", "Rigidbody"}, {"mass", 3.0f}, {"isKinematic", true}, {"drag", 0.5f}},
               {{"type", "CapsuleCollider"},
                {"radius", 0.25f},
                {"height", 1.5f},
                {"direction", 0},
                {"isTrigger", true},
                {"center", Vec({0, 1, 0})}}})}));
    // Fields given in the scene must arrive as written. Those left out keep their defaults:
    // useGravity stays true and angularDrag 0.05.
    auto& rb = BodyAt("/Thing");
    EXPECT_EQ(rb.mass, 3.0f);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.drag, 0.5f);
    EXPECT_TRUE(rb.useGravity);
    EXPECT_EQ(rb.angularDrag, 0.05f);
    auto& capsule = Get<engine::CapsuleCollider>("/Thing");
    EXPECT_EQ(capsule.radius, 0.25f);
    EXPECT_EQ(capsule.direction, 0);
    EXPECT_TRUE(capsule.isTrigger);
    EXPECT_EQ(capsule.center, Vector3(0, 1, 0));
    // The base type is registered, so Find returns an entry, but without a create function no
    // scene can place it.
    EXPECT_EQ(engine().registry.Find("Collider")->create, nullptr);  // the base is not placeable
}

}  // namespace
}  // namespace physics_test
