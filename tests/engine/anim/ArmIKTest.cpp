/*
 * Checks the two-bone arm solver on a small character whose arm is built from nested bones. In
 * each frame the listener hands a goal and a weight to the Animator, then ArmIK bends the upper
 * arm and forearm to bring the hand there. The tests set the listener's goal, run a frame and
 * compare the world positions of elbow and hand.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ArmIK.h"
#include "engine/reflect/Registry.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace {

using engine::Vector3;
using nlohmann::json;
using testing_support::ExpectNear;
using testing_support::Vec;

// Sets the goal in each pass, and counts the passes.
class GoalSetter : public engine::Component, public engine::IKPassListener {
public:
    Vector3 goal{0, 0, 0};
    float weight = 1;
    int passes = 0;
    // The Animator must sit on the same object as this component. Goal and weight are set again in
    // every pass, so a change made by a test takes effect in the next frame.
    void OnAnimatorIK(int) override {
        ++passes;
        auto& animator = gameObject().RequireComponent<engine::Animator>();
        animator.SetRightHandIKPosition(goal);
        animator.SetRightHandIKWeight(weight);
    }
};

// The position is relative to the parent bone, so the nested offsets add up: (0, 1, 0) and twice
// (1, 0, 0) put the hand at (2, 1, 0).
json Bone(const std::string& name, const Vector3& position, json children = json::array()) {
    return {{"name", name}, {"transform", {{"position", Vec(position)}}}, {"children", children}};
}

// A shoulder at (0, 1, 0), the arm hanging straight along +x: elbow at 1, hand at 2.
json Character() {
    json hand = Bone("Hand", {1, 0, 0});
    json forearm = Bone("Forearm", {1, 0, 0}, {hand});
    json upper = Bone("UpperArm", {0, 1, 0}, {forearm});
    return {{"name", "Character"},
            {"components",
             {{{"type", "Animator"}},
              {{"type", "GoalSetter"}},
              {{"type", "ArmIK"},
               {"upperArm", "/Character/UpperArm"},
               {"forearm", "/Character/UpperArm/Forearm"},
               {"hand", "/Character/UpperArm/Forearm/Hand"}}}},
            {"children", {upper}}};
}

class ArmIKTest : public testing_support::SceneFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        // The scene names GoalSetter by this string, so the type must be registered before the
        // scene is loaded.
        registry.Register<GoalSetter>("GoalSetter");
    }
    void SetUp() override { LoadScene({{"objects", {Character()}}}); }
    GoalSetter& Setter() { return Get<GoalSetter>("/Character"); }
    Vector3 HandAt() { return PositionOf("/Character/UpperArm/Forearm/Hand"); }
    Vector3 ElbowAt() { return PositionOf("/Character/UpperArm/Forearm"); }
};

TEST_F(ArmIKTest, TheHandReachesAGoalInReachWithTheBonesKeepingTheirLengths) {
    // From the shoulder these goals are about 1.41, 1.12 and 1.22 away, all within the arm's reach
    // of 2.
    for (Vector3 goal : {Vector3(1, 2, 0), Vector3(0.5f, 1, 1), Vector3(-1, 0.5f, 0.5f)}) {
        Setter().goal = goal;
        Step();
        ExpectNear(HandAt(), goal, 1e-3f);
        EXPECT_NEAR(glm::length(ElbowAt() - Vector3(0, 1, 0)), 1, 1e-4f);
        EXPECT_NEAR(glm::length(HandAt() - ElbowAt()), 1, 1e-4f);
    }
    EXPECT_EQ(Setter().passes, 3);  // the listener runs once a frame, before the solve
}

TEST_F(ArmIKTest, AGoalOutOfReachGetsTheArmPointingAtIt) {
    Setter().goal = {0, 5, 0};
    Step();
    // The goal is 4 above the shoulder but the arm is only 2 long, so the straight arm ends at 1 +
    // 2 = 3.
    ExpectNear(HandAt(), {0, 3, 0}, 1e-2f);
}

TEST_F(ArmIKTest, TheWeightBlendsFromThePoseAndZeroLeavesIt) {
    Setter().goal = {1, 2, 0};
    Setter().weight = 0;
    Step();
    ExpectNear(HandAt(), {2, 1, 0});
    Setter().weight = 0.5f;
    Step();
    Vector3 half = HandAt();
    // Half weight is only required to be clearly away from both the pose and the goal; the exact
    // point between them is left open.
    EXPECT_GT(glm::length(half - Vector3(2, 1, 0)), 0.2f);
    EXPECT_GT(glm::length(half - Vector3(1, 2, 0)), 0.2f);
    // Each frame starts from the pose again, so the same weight gives the same arm.
    Step();
    ExpectNear(HandAt(), half, 1e-4f);
}

}  // namespace
