/*
 * Checks how far a following camera backs away as the runner's stack grows. Each test stacks
 * pieces through the player, lets time pass for the easing, and compares the camera's world
 * position with the one computed from the rig's offsets.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "game/runner/Collectible.h"
#include "game/runner/RunnerScene.h"
#include "support/ExpectNear.h"

namespace runner_test {
namespace {

// A rig behind the runner that backs away a unit up and a unit back for each piece past two.
class StackFramingTest : public RunnerFixture {
protected:
    void SetUp() override {
        LoadLevel({}, {Node("FramedCam", {{{"type", "VirtualCamera"},
                                           {"priority", 20},
                                           {"follow", "/Player"},
                                           {"followOffset", {0, 5, -10}}},
                                          {{"type", "StackFraming"},
                                           {"player", "/Player"},
                                           {"freePieces", 2},
                                           {"perPiece", {0, 1, -1}},
                                           {"ease", 4}}})});
    }
    void StackPieces(int count) {
        for (int i = 0; i < count; ++i) {
            auto& pickup =
                Thing("Crate", "Untagged").gameObject().AddComponent<game::Collectible>();
            player().HandleStacking(&pickup);
        }
    }
    engine::Vector3 CameraAt() { return Object("/Camera").transform().position(); }
    // Takes only the pieces past the free ones: with 5 stacked and 2 free, Framed(3) is the
    // runner's start plus (0, 8, -13).
    engine::Vector3 Framed(float backedPieces) {
        return kRunnerStart + engine::Vector3(0, 5, -10) + engine::Vector3(0, 1, -1) * backedPieces;
    }
};

TEST_F(StackFramingTest, TheRigBacksAwayForEachPiecePastTheFreeOnesEasingThere) {
    StackPieces(2);
    StepSeconds(2);
    testing_support::ExpectNear(CameraAt(), Framed(0));
    StackPieces(3);
    Step();
    // One frame after the target rose by 3, the camera must still be more than 1 unit short of it.
    EXPECT_LT(CameraAt().y, Framed(3).y - 1) << "it eases, not jumps";
    StepSeconds(3);
    testing_support::ExpectNear(CameraAt(), Framed(3), 0.01f);
}

TEST_F(StackFramingTest, WithoutAFollowTargetTheRigStaysPut) {
    StackPieces(5);
    StepSeconds(3);
    engine::Vector3 backed = CameraAt();
    // Cleared only after the rig has settled, so any later movement would come from losing the
    // target.
    Get<engine::VirtualCamera>("/FramedCam").follow = nullptr;
    StepSeconds(1);
    testing_support::ExpectNear(CameraAt(), backed);
}

}  // namespace
}  // namespace runner_test
