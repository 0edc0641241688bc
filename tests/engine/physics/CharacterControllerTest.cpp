/*
 * Checks the mover that code drives directly, without forces. Move acts at once: the tests read
 * the position straight after it, with no step between. Each scene gets one step after loading,
 * before the first Move.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A capsule 2 tall and 1 across, its object at its middle.
json Walker(const Vector3& position, json extra = json::array()) {
    json components = {{{"type", "CharacterController"}}};
    for (const json& e : extra) components.push_back(e);
    return Node("Walker", position, components);
}

json Floor() {
    // The top face is at y 0, so a mover at rest has its middle one unit up.
    return Node("Floor", {0, -0.5f, 0}, {Box({40, 1, 40})});
}

class CharacterControllerTest : public PhysicsFixture {
protected:
    engine::CharacterController& Mover() { return Get<engine::CharacterController>("/Walker"); }
    Vector3 WalkerAt() { return PositionOf("/Walker"); }
};

TEST_F(CharacterControllerTest, AMoveDownStopsOnTheFloorAndGroundsTheMover) {
    LoadScene(SceneOf({Floor(), Walker({0, 3, 0})}));
    Step();
    // From 3 to 2 the capsule's bottom is still 1 above the floor, so the whole move is made and
    // it is not grounded.
    Mover().Move({0, -1, 0});
    EXPECT_NEAR(WalkerAt().y, 2, 1e-4f);
    EXPECT_FALSE(Mover().isGrounded());
    // Would end at y -3 if the floor did not cut it short.
    Mover().Move({0, -5, 0});
    // It keeps its skin width above the floor.
    EXPECT_NEAR(WalkerAt().y, 1 + Mover().skinWidth, 0.01f);
    EXPECT_TRUE(Mover().isGrounded());
    // Grounding is judged anew by each Move, so a small move up clears it.
    Mover().Move({0, 0.5f, 0});
    EXPECT_FALSE(Mover().isGrounded());
}

TEST_F(CharacterControllerTest, AWallStopsTheMoveAndTheRestSlidesAlongIt) {
    json wall = Node("Wall", {3, 1, 0}, {Box({1, 4, 40})});
    LoadScene(SceneOf({Floor(), wall, Walker({0, 1.1f, 0})}));
    Step();
    Mover().Move({5, 0, 5});
    // Stopped at the wall's face (x 2.5) less its radius, within its skin; the z part goes on.
    EXPECT_LT(WalkerAt().x, 2);
    EXPECT_GT(WalkerAt().x, 2 - Mover().skinWidth - 0.01f);
    // Nearly all of the 5 along z survives; ending the whole move at the wall would leave z near
    // 2.
    EXPECT_GT(WalkerAt().z, 4);
}

TEST_F(CharacterControllerTest, TriggersAndTheMoversOwnCollidersDoNotStopIt) {
    json trigger = Node("Volume", {2, 1, 0}, {Box({1, 4, 4}, true)});
    // Wider and taller than the mover's own capsule, so it encloses it. Unless it is left out,
    // each move would begin inside an obstacle.
    json own = {{"type", "CapsuleCollider"}, {"radius", 0.6}, {"height", 2.2}};
    LoadScene(
        SceneOf({Floor(), trigger, Walker({0, 1.1f, 0}, {Body({{"isKinematic", true}}), own})}));
    Step();
    Mover().Move({5, 0, 0});
    EXPECT_NEAR(WalkerAt().x, 5, 1e-4f);
}

}  // namespace
}  // namespace physics_test
