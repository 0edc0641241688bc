/*
 * Loads small JSON scenes, steps the engine and checks the pose that virtual camera rigs give the
 * camera object. Free functions build the JSON for targets and rigs, the fixtures assemble and
 * load scenes from it, and the tests then read the transform at /Camera. A change to a rig or its
 * target is followed by another Step before the check, since the camera is posed during a step.
 * The noise and extension fixtures derive from the basic one and reuse its accessors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraExtension.h"
#include "engine/reflect/Registry.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace engine {
namespace {

using nlohmann::json;
using testing_support::CameraObject;
using testing_support::ExpectNear;

// Builds an object without components, enough to serve as a follow or look-at target.
json Plain(const std::string& name, const json& position) {
    return {{"name", name}, {"transform", {{"position", position}}}};
}

// Copies the rig's settings and adds the component type, so a test names just the fields it is
// about. The component sits in an array because the extension tests push a second one behind it.
json Rig(const std::string& name, const json& rig, const json& transform = json::object()) {
    json component = rig;
    component["type"] = "VirtualCamera";
    return {{"name", name}, {"transform", transform}, {"components", {component}}};
}

class VirtualCameraTest : public testing_support::SceneFixture {
protected:
    Transform& CameraTransform() { return Object("/Camera").transform(); }
    VirtualCamera& RigOn(const std::string& path) { return Get<VirtualCamera>(path); }

    // The standard scene: a high-priority rig following the player, a low one placed by hand.
    void LoadTwoRigs() {
        // Overview has no target, so its pose comes from its own transform: a yaw of 90 degrees
        // turns its forward from +z to +x. That keeps the two rigs apart in both position and
        // direction.
        LoadScene({{"objects",
                    {CameraObject(), Plain("Player", {1, 2, 3}),
                     Rig("Chase",
                         {{"priority", 20}, {"follow", "/Player"}, {"followOffset", {0, 5, -10}}}),
                     Rig("Overview", {{"priority", 10}},
                         {{"position", {100, 0, 0}}, {"rotation", {0, 90, 0}}})}}});
    }
};

// The player at (1, 2, 3) plus the offset (0, 5, -10) gives (1, 7, -7). Chase has no lookAt, so
// following alone leaves its forward at +z.
TEST_F(VirtualCameraTest, TheHighestPriorityRigDrivesTheMainCameraWithItsFollowOffset) {
    LoadTwoRigs();
    Step();
    ExpectNear(CameraTransform().position(), {1, 7, -7});
    ExpectNear(CameraTransform().forward(), {0, 0, 1});
    EXPECT_TRUE(RigOn("/Chase").IsLive());
    EXPECT_FALSE(RigOn("/Overview").IsLive());
    EXPECT_EQ(FindLiveVirtualCamera(scene()), &RigOn("/Chase"));
}

TEST_F(VirtualCameraTest, TheCameraKeepsFollowingTheTarget) {
    LoadTwoRigs();
    Step();
    // (-4, 0, 20) + (0, 5, -10) = (-4, 5, 10), so the offset is applied afresh to the target's
    // present position.
    Object("/Player").transform().SetPosition({-4, 0, 20});
    Step();
    ExpectNear(CameraTransform().position(), {-4, 5, 10});
}

TEST_F(VirtualCameraTest, DeactivatingTheLiveRigHandsOverToTheNext) {
    LoadTwoRigs();
    Step();
    Object("/Chase").SetActive(false);
    Step();
    ExpectNear(CameraTransform().position(), {100, 0, 0});
    ExpectNear(CameraTransform().forward(), {1, 0, 0});
    EXPECT_TRUE(RigOn("/Overview").IsLive());

    // Chase returns with its old priority of 20 and takes the camera back from Overview; the check
    // allows two frames for it.
    Object("/Chase").SetActive(true);
    Step(2);
    ExpectNear(CameraTransform().position(), {1, 7, -7});
}

// Here the object stays active and just its component is off, which must take the rig out of the
// choice as well.
TEST_F(VirtualCameraTest, DisablingTheRigComponentAlsoHandsOver) {
    LoadTwoRigs();
    Step();
    RigOn("/Chase").SetEnabled(false);
    Step();
    ExpectNear(CameraTransform().position(), {100, 0, 0});
}

TEST_F(VirtualCameraTest, RaisingAPriorityHandsOverAtOnce) {
    LoadTwoRigs();
    Step();
    // 30 beats Chase's 20. The field is written directly, so the choice has to read priorities
    // anew in the next step, not just when rigs are enabled.
    RigOn("/Overview").priority = 30;
    Step();
    ExpectNear(CameraTransform().position(), {100, 0, 0});
}

// Both rigs have priority 5. Second comes later in the scene and wins at first, giving x = 2;
// switching First off and on makes it the latest, giving x = 1.
TEST_F(VirtualCameraTest, OnATieTheMostRecentlyEnabledRigWins) {
    LoadScene({{"objects",
                {CameraObject(), Rig("First", {{"priority", 5}}, {{"position", {1, 0, 0}}}),
                 Rig("Second", {{"priority", 5}}, {{"position", {2, 0, 0}}})}}});
    Step();
    ExpectNear(CameraTransform().position(), {2, 0, 0});
    RigOn("/First").SetEnabled(false);
    RigOn("/First").SetEnabled(true);
    Step(2);
    ExpectNear(CameraTransform().position(), {1, 0, 0});
}

TEST_F(VirtualCameraTest, ClearingFollowLeavesTheCameraWhereItIs) {
    LoadTwoRigs();
    Step();
    // Chase stays the live rig without a target. Its last pose has to hold: handing over would
    // show as (100, 0, 0), and still following as (50, 5, -10).
    RigOn("/Chase").follow = nullptr;
    Object("/Player").transform().SetPosition({50, 0, 0});
    Step(3);
    ExpectNear(CameraTransform().position(), {1, 7, -7});
}

TEST_F(VirtualCameraTest, ARemovedFollowTargetLeavesTheCameraWhereItIs) {
    LoadTwoRigs();
    Step();
    // The step before this gave the rig its pose at (1, 7, -7). Losing the target must neither
    // move it nor log an error.
    scene().Destroy(Object("/Player"));
    Step(3);
    EXPECT_EQ(scene().FindPath("/Player"), nullptr);
    ExpectNear(CameraTransform().position(), {1, 7, -7});
    EXPECT_EQ(engine().errorCount(), 0);
}

// From the rig at (0, 0, -10) to the target at (10, 0, -10) is (10, 0, 0), hence forward +x.
// Checking up as well rules out a roll.
TEST_F(VirtualCameraTest, LookAtTurnsTheCameraTowardsTheTarget) {
    LoadScene({{"objects",
                {CameraObject(), Plain("Target", {10, 0, -10}),
                 Rig("Aim", {{"lookAt", "/Target"}}, {{"position", {0, 0, -10}}})}}});
    Step();
    ExpectNear(CameraTransform().position(), {0, 0, -10});
    ExpectNear(CameraTransform().forward(), {1, 0, 0});
    ExpectNear(CameraTransform().up(), {0, 1, 0});
}

TEST_F(VirtualCameraTest, FollowAndLookAtTogetherFrameTheTarget) {
    LoadScene(
        {{"objects",
          {CameraObject(), Plain("Player", {0, 0, 0}),
           Rig("Chase",
               {{"follow", "/Player"}, {"lookAt", "/Player"}, {"followOffset", {0, 5, -10}}})}}});
    Step();
    // Following puts the camera at (0, 5, -10), so the direction to the player at the origin is
    // (0, -5, 10).
    ExpectNear(CameraTransform().forward(), glm::normalize(Vector3(0, -5, 10)));
    // The player sits in the middle of the screen.
    Vector3 seen = Object("/Camera").GetComponent<Camera>()->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(seen.x, engine().screen.width / 2.0f, 1e-2f);
    EXPECT_NEAR(seen.y, engine().screen.height / 2.0f, 1e-2f);
}

TEST_F(VirtualCameraTest, RigsWithoutAMainCameraDoNothing) {
    LoadScene({{"objects", {Plain("Player", {0, 0, 0}), Rig("Chase", {{"follow", "/Player"}})}}});
    Step(3);
    EXPECT_EQ(engine().errorCount(), 0);
}

class VirtualCameraNoiseTest : public VirtualCameraTest {
protected:
    // Takes the settings by value because it adds the frequency to them. The rig stands still at
    // (0, 0, -10), so any offset of the camera from there is noise.
    void LoadShakyRig(json noise = {{"noiseAmplitude", 0.5}}) {
        noise["noiseFrequency"] = 8;
        LoadScene(
            {{"objects", {CameraObject(), Rig("Shaky", noise, {{"position", {0, 0, -10}}})}}});
    }
    // Steps before each reading and carries on from the current state; to compare two runs, reload
    // the scene in between.
    std::vector<Vector3> Record(int frames) {
        std::vector<Vector3> positions;
        for (int i = 0; i < frames; ++i) {
            Step();
            positions.push_back(CameraTransform().position());
        }
        return positions;
    }
};

// The reach is amplitude times scale: 5 * 0.04 = 0.2. The first case gives no scale and expects
// 0.5, so the default must act as 1. The bound holds for each axis, not for the length of the
// offset.
TEST_F(VirtualCameraNoiseTest, NoiseShakesTheCameraWithinTheAmplitudeTimesTheScale) {
    struct Case {
        json noise;
        float reach;
    };
    for (const Case& c : {Case{{{"noiseAmplitude", 0.5}}, 0.5f},
                          Case{{{"noiseAmplitude", 5}, {"noiseScale", 0.04}}, 0.2f}}) {
        LoadShakyRig(c.noise);
        std::vector<Vector3> positions = Record(120);
        float largest = 0;
        for (const Vector3& p : positions) {
            Vector3 offset = p - Vector3(0, 0, -10);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::fabs(offset[axis]), c.reach + 1e-5f) << c.noise;
                largest = std::max(largest, std::fabs(offset[axis]));
            }
        }
        // The lower bound, 0.1 and 0.04 for the two cases, keeps the test from passing when the
        // camera does not shake at all.
        EXPECT_GT(largest, c.reach / 5) << c.noise;
        // Only the camera shakes; the rig keeps its pose.
        ExpectNear(Object("/Shaky").transform().position(), {0, 0, -10});
    }
}

TEST_F(VirtualCameraNoiseTest, NoiseRepeatsWithTheSameSeed) {
    LoadShakyRig();
    std::vector<Vector3> first = Record(60);

    // Seeding comes before the load, so that whatever the rig draws as it starts comes from this
    // seed. The first recording set no seed itself; the exact match needs it to have started from
    // the same state as Seed(1) gives.
    engine().random.Seed(1);
    engine().scenes.LoadNow(0);
    std::vector<Vector3> again = Record(60);
    EXPECT_EQ(first, again);

    engine().random.Seed(2);
    engine().scenes.LoadNow(0);
    EXPECT_NE(first, Record(60));
}

TEST_F(VirtualCameraNoiseTest, NoNoiseDrawsNoRandomNumbers) {
    LoadTwoRigs();
    // Seeded after loading, so draws made during the load do not count. A single draw in the 30
    // frames would move the generator on, and its next number would no longer be the first one of
    // a fresh generator.
    engine().random.Seed(7);
    Step(30);
    Random fresh(7);
    EXPECT_EQ(engine().random.Range(0, 1000000), fresh.Range(0, 1000000));
}

// Lifts the rig a unit after its body stage, turns it to +x after its aim, and pushes the
// camera a unit forward after the noise; it notes the stages it saw.
class Nudge : public VirtualCameraExtension {
public:
    // Grows over all frames and is not cleared, so its size also tells whether the callback ran
    // again.
    std::vector<CameraStage> seen;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state,
                                   float) override {
        seen.push_back(stage);
        if (stage == CameraStage::Body) state.position.y += 1;
        if (stage == CameraStage::Aim) state.orientation = QuaternionFromEuler({0, 90, 0});
        // The correction is kept apart from the position: it reaches the camera but not the rig's
        // own transform.
        if (stage == CameraStage::Noise) state.positionCorrection.z += 1;
    }
};

class VirtualCameraExtensionTest : public VirtualCameraTest {
protected:
    // The base types are registered first; the name given here is the one the scene JSON uses as
    // "type".
    void RegisterTypes(Registry& registry) override {
        VirtualCameraTest::RegisterTypes(registry);
        registry.Register<Nudge>("Nudge");
    }
    void LoadNudgedRigs() {
        json chase = Rig("Chase", {{"priority", 20},
                                   {"follow", "/Player"},
                                   {"lookAt", "/Player"},
                                   {"followOffset", {0, 5, -10}}});
        chase["components"].push_back({{"type", "Nudge"}});
        json overview = Rig("Overview", {{"priority", 10}}, {{"position", {100, 0, 0}}});
        overview["components"].push_back({{"type", "Nudge"}});
        LoadScene({{"objects", {CameraObject(), Plain("Player", {1, 2, 3}), chase, overview}}});
    }
    std::vector<CameraStage>& Seen(const std::string& rig) { return Get<Nudge>(rig).seen; }
};

TEST_F(VirtualCameraExtensionTest, ExtensionsChangeThePoseAfterEachStageOfTheirOwnRig) {
    LoadNudgedRigs();
    Step();
    using enum CameraStage;
    EXPECT_EQ(Seen("/Chase"), (std::vector<CameraStage>{Body, Aim, Noise}));
    // Following gives (1, 7, -7) and the Body stage adds 1 to y. The lookAt would face the player,
    // but the orientation set after Aim replaces it.
    ExpectNear(Object("/Chase").transform().position(), {1, 8, -7});
    ExpectNear(Object("/Chase").transform().forward(), {1, 0, 0});
    // The correction moves z from -7 to -6 although the camera faces +x, so it acts along the
    // world's axes, not the camera's.
    ExpectNear(CameraTransform().position(), {1, 8, -6});
    ExpectNear(CameraTransform().forward(), {1, 0, 0});
    // A rig that is not live works out its pose but does not shake.
    EXPECT_EQ(Seen("/Overview"), (std::vector<CameraStage>{Body, Aim}));
    ExpectNear(Object("/Overview").transform().position(), {100, 1, 0});

    // A disabled extension is no longer called, so the count stays at 3. The lift is gone too,
    // because the body stage starts again from the target in each frame.
    Get<Nudge>("/Chase").SetEnabled(false);
    Step();
    EXPECT_EQ(Seen("/Chase").size(), 3u);
    ExpectNear(CameraTransform().position(), {1, 7, -7});
}

TEST_F(VirtualCameraExtensionTest, AnExtensionWithoutARigOnItsObjectIsAnError) {
    LoadScene({{"objects", {{{"name", "Lonely"}, {"components", {{{"type", "Nudge"}}}}}}}});
    Step();
    // Exactly one entry must exist before it is indexed, and its text has to name the component,
    // the method and the object's path.
    ASSERT_EQ(Transcript("error").size(), 1u);
    EXPECT_NE(Transcript("error")[0].find("Nudge.Awake on /Lonely"), std::string::npos);
}

}  // namespace
}  // namespace engine
