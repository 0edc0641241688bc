/*
 * Runs small scenes through the 2D physics and checks where the bodies end up and how fast they
 * move. Each test describes a scene in JSON with the helpers below, loads it through the fixture,
 * advances it by a number of steps and reads the components back by object path. The expected
 * values count on 50 steps a second and a gravity of -9.81, so a step count is part of each
 * expectation. Changing either of them shifts the numbers in the checks.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using testing_support::Thing;

// `body` carries extra Rigidbody2D fields such as gravityScale; the type is filled in here. With a
// radius of 0.5 the ball's centre rests 0.5 above whatever it lies on.
json Ball(const Vector3& position, json body = json::object()) {
    body["type"] = "Rigidbody2D";
    return Thing("Ball", position, {body, {{"type", "CircleCollider2D"}, {"radius", 0.5}}});
}

// Has no Rigidbody2D, so it stays put. The box is 1 high and centred on y = 0, so its top is at
// 0.5 and a resting ball's centre is at 0.5 + 0.5 = 1.0.
json Floor() {
    return Thing("Floor", {0, 0, 0}, {{{"type", "BoxCollider2D"}, {"size", {20, 1}}}});
}

// A static pin at (0, 5) and a ball 2 to its right.
json Swing() {
    return {
        {"objects",
         {Thing("Anchor", {0, 5, 0},
                {{{"type", "Rigidbody2D"}, {"bodyType", "static"}}, {{"type", "HingeJoint2D"}}}),
          Ball({2, 5, 3})}}};
}

class Physics2DTest : public testing_support::SceneFixture {
protected:
    Vector3 BallAt() { return PositionOf("/Ball"); }
    // Leaves z out: in Swing() the ball sits at z = 3, so a 3D length would start at about 3.6
    // instead of 2.
    float FromAnchor() {
        Vector3 d = BallAt() - PositionOf("/Anchor");
        return glm::length(Vector2(d.x, d.y));
    }
};

TEST_F(Physics2DTest, ABodyFallsUnderGravityAndComesToRestOnAStaticCollider) {
    LoadScene({{"objects", {Floor(), Ball({0, 5, 2})}}});
    StepPhysics(25);  // half a second of free fall
    EXPECT_NEAR(Get<engine::Rigidbody2D>("/Ball").velocity.y, -9.81f * 0.5f, 0.01f);
    // Half a second of fall covers about 9.81 * 0.25 / 2 = 1.23, so a drop of more than 1 is
    // certain while the floor is still far off.
    EXPECT_LT(BallAt().y, 5 - 1);
    StepPhysics(150);
    // The ball's radius above the floor's top; z and the other axes stay.
    EXPECT_NEAR(BallAt().y, 1.0f, 0.02f);
    EXPECT_NEAR(BallAt().x, 0, 1e-3f);
    EXPECT_EQ(BallAt().z, 2);
}

TEST_F(Physics2DTest, ABodyMovedByCodeGoesOnFromThereAndGravityScaleScalesTheFall) {
    LoadScene({{"objects", {Ball({0, 5, 0}, {{"gravityScale", 0.5}})}}});
    StepPhysics(10);
    Object("/Ball").transform().SetPosition({7, 20, 0});
    // The first ten steps have left a downward speed of about 0.98, which would otherwise add to
    // the speed expected below.
    Get<engine::Rigidbody2D>("/Ball").velocity = {0, 0};
    StepPhysics(25);
    EXPECT_NEAR(BallAt().x, 7, 1e-3f);
    EXPECT_NEAR(Get<engine::Rigidbody2D>("/Ball").velocity.y, -9.81f * 0.5f * 0.5f, 0.01f);
}

TEST_F(Physics2DTest, AHingeConnectedAtRunTimeSwingsTheBodyRoundTheAnchorUntilLetGo) {
    LoadScene(Swing());
    auto& joint = Get<engine::HingeJoint2D>("/Anchor");
    StepPhysics(5);
    float freeDrop = 5 - BallAt().y;
    EXPECT_GT(freeDrop, 0);
    // Hooked where it is now: the rope's length is the distance at that moment.
    joint.connectedBody = &Get<engine::Rigidbody2D>("/Ball");
    float rope = FromAnchor();
    float lowest = BallAt().y;
    // 100 steps are two seconds; a rope of about 2 needs less than one to swing from level to the
    // bottom.
    for (int step = 0; step < 100; ++step) {
        StepPhysics();
        EXPECT_NEAR(FromAnchor(), rope, 0.03f) << "step " << step;
        lowest = std::min(lowest, BallAt().y);
    }
    EXPECT_LT(lowest, 5 - rope + 0.1f);  // it swung through the bottom
    joint.connectedBody = nullptr;
    StepPhysics(50);
    EXPECT_GT(FromAnchor(), rope + 1);
}

TEST_F(Physics2DTest, RemovingTheAnchorOrTheJointOrDisablingTheJointLetsGo) {
    for (const char* how : {"anchor removed", "joint removed", "joint disabled"}) {
        // Loaded anew for each case, since the previous one has destroyed or disabled part of the
        // scene; the joint must be looked up again too.
        LoadScene(Swing());
        auto& joint = Get<engine::HingeJoint2D>("/Anchor");
        joint.connectedBody = &Get<engine::Rigidbody2D>("/Ball");
        StepPhysics(20);
        if (how == std::string("anchor removed"))
            scene().Destroy(Object("/Anchor"));
        else if (how == std::string("joint removed"))
            scene().Destroy(joint);
        else
            joint.SetEnabled(false);
        StepPhysics(60);
        // While hinged, the ball cannot get below 5 - 2 = 3. The further 1 is a margin, so a
        // height under 2 shows that it was let go.
        EXPECT_LT(BallAt().y, 5 - 2 - 1) << how;
    }
}

TEST_F(Physics2DTest, RemovingTheFloorsColliderLetsTheBodyOnItFall) {
    LoadScene({{"objects", {Floor(), Ball({0, 2, 0})}}});
    StepPhysics(100);
    ASSERT_NEAR(BallAt().y, 1.0f, 0.02f);
    // Held from before the removal, so that the check further down can see the reference turn
    // false once its collider is gone while the Floor object stays.
    engine::Ref<engine::Collider2D> floor = Object("/Floor").GetComponent<engine::Collider2D>();
    scene().Destroy(*floor);
    StepPhysics(30);
    EXPECT_FALSE(floor);
    // On the floor the centre stays at 1.0, so a negative height means the ball went through where
    // the box was.
    EXPECT_LT(BallAt().y, 0.0f);
    EXPECT_NE(scene().FindPath("/Floor"), nullptr);
}

}  // namespace
