/*
 * Checks the cameras that follow or turn with input: an orbit camera, one that trails the named
 * player, a joystick look on a virtual camera, and a mouse look on a body. Each test loads a tiny
 * scene, queues mouse, key or stick input, steps a known number of frames and compares the
 * resulting angles and positions. Frames last 1/60 s, so the expected values are speeds multiplied
 * by time, then clamped or wrapped by whole turns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "game/GameFixture.h"
#include "game/economy/CameraController.h"
#include "game/economy/MouseLook.h"
#include "game/economy/PovCameraExtension.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace {

using game::CameraController;
using nlohmann::json;
using testing_support::ExpectNear;
using testing_support::Node;
using testing_support::Vec;

// Rotation is in Euler degrees and may be left out for an unturned object.
json Placed(json node, const engine::Vector3& position,
            const engine::Vector3& rotation = {0, 0, 0}) {
    node["transform"] = {{"position", Vec(position)}, {"rotation", Vec(rotation)}};
    return node;
}

class CameraRigsTest : public testing_support::GameFixture {
protected:
    // A queued value holds over the following frames until another one replaces it, so one call
    // drives a whole run of steps and a 0 is needed to stop.
    void Axis(const std::string& axis, float value) { engine().input.QueueAxis(axis, value); }
    engine::Transform& Camera() { return Object("/Camera").transform(); }
};

// The orbit camera 10 units behind the origin, looking at it.
class OrbitCameraTest : public CameraRigsTest {
protected:
    // The distance of 10 equals the camera's distance from the origin, so the target made in front
    // of it lands on the origin and positions can be read as offsets from it.
    void LoadOrbit() {
        json camera = testing_support::CameraObject({0, 0, -10});
        camera["components"].push_back({{"type", "CameraController"}, {"distance", 10}});
        LoadScene({{"objects", {camera}}});
        Step();
    }
    CameraController& Orbit() { return Get<CameraController>("/Camera"); }
};

TEST_F(OrbitCameraTest, ItOrbitsAnInvisibleTargetItMakesInFrontOfTheCamera) {
    LoadOrbit();
    ExpectNear(PositionOf("/Fake Cam Target"), {0, 0, 0});
    EXPECT_FLOAT_EQ(Orbit().desiredDistance, 10);
    EXPECT_FLOAT_EQ(Orbit().xDeg, 0);
    EXPECT_FLOAT_EQ(Orbit().yDeg, 0);
    ExpectNear(Camera().position(), {0, 0, -10});
}

TEST_F(OrbitCameraTest, PitchStopsAtEightyDegrees) {
    LoadOrbit();
    // No release is queued for the button or the key, so the drag goes on through both runs of
    // steps.
    engine().input.QueueMouseButton(0, true);
    engine().input.QueueKey("LeftAlt", true);
    Axis("Mouse Y", -1);  // 4 degrees a frame upwards
    // Twenty frames of 4 degrees reach 80 exactly; the next hundred would add 400 more without the
    // limit.
    Step(20);
    EXPECT_FLOAT_EQ(Orbit().yDeg, 80);
    Step(100);
    EXPECT_FLOAT_EQ(Orbit().yDeg, 80);
    // The camera has come round over the target and looks down at it.
    EXPECT_NEAR(Camera().forward().y, -std::sin(glm::radians(80.0f)), 1e-3);
    // On the orbit the camera is always its distance back along its own view, here 10 units from
    // the origin.
    ExpectNear(Camera().position(), -Camera().forward() * 10.0f, 1e-2f);
}

TEST_F(OrbitCameraTest, TheWheelZoomsNoNearerThanPointSixAndNoFurtherThanAHundred) {
    for (float scroll : {10.0f, -10.0f}) {
        // Loading anew puts the distance back to 10, so zooming out does not start from where
        // zooming in ended.
        LoadOrbit();
        Axis("Mouse ScrollWheel", scroll);
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            // Checked on each frame, so passing a limit for a moment would fail even if the value
            // came back.
            EXPECT_GE(Orbit().desiredDistance, 0.6f);
            EXPECT_LE(Orbit().desiredDistance, 100);
        }
        EXPECT_FLOAT_EQ(Orbit().desiredDistance, scroll > 0 ? 0.6f : 100);
        Step(60);  // the camera eases after it
        EXPECT_NEAR(glm::length(Camera().position()), scroll > 0 ? 0.6 : 100, 0.5);
    }
}

TEST(OrbitCameraClampTest, AnglesComeBackOneTurnThenClamp) {
    struct Case {
        float angle, clamped;
    };
    // 370 loses a turn and gives 10, and -370 gains one and gives -10. 95 and -100 are within one
    // turn, so they only meet the limits, and 45 passes unchanged.
    for (Case c : {Case{370, 10}, Case{-370, -10}, Case{95, 80}, Case{-100, -80}, Case{45, 45}})
        EXPECT_FLOAT_EQ(CameraController::ClampAngle(c.angle, -80, 80), c.clamped) << c.angle;
}

class CameraFollowTest : public CameraRigsTest {
protected:
    void LoadFollow(const std::string& playerObject, const engine::Vector3& camera) {
        // The camera finds its player by this stored name, so it is set before the scene loads;
        // passing another playerObject makes the search fail.
        store().SetString("PlayerName", "Ada");
        LoadScene({{"objects",
                    {Placed(Node(playerObject), {0, 0, 0}, {0, 90, 0}),
                     Placed(Node("Camera", {{{"type", "CameraFollow"}, {"offset", {0, 5, -10}}}}),
                            camera)}}});
    }
};

TEST_F(CameraFollowTest, ItLeansTowardsThePlayersFacingAndClosesInAtFiftyUnitsASecond) {
    // Facing +x: the goal is 2.5 units that way from the offset; the camera starts 100 from it.
    LoadFollow("Ada", {2.5f, 5, -110});
    // One second at 50 units covers half of the 100, from z = -110 to -60.
    Step(60);
    ExpectNear(Camera().position(), {2.5f, 5, -60}, 1e-2f);
    // Sixty frames cover the other half, and one more takes up rounding; the camera must stop at
    // the goal and not pass it.
    Step(61);
    ExpectNear(Camera().position(), {2.5f, 5, -10});

    Object("/Ada").transform().SetEulerAngles({0, -90, 0});
    Object("/Ada").transform().SetPosition({0, 0, 20});
    // The new goal is (-2.5, 5, 10), about 20.6 units away, so one second is plenty.
    Step(60);
    ExpectNear(Camera().position(), {-2.5f, 5, 10});
}

TEST_F(CameraFollowTest, WithNoObjectOfThePlayersNameItStaysWhereItIs) {
    LoadFollow("Bo", {1, 2, 3});
    Step(10);
    ExpectNear(Camera().position(), {1, 2, 3});
    EXPECT_TRUE(Transcript("error").empty());
}

// A rig following a target, the joystick look on it, a stick on a canvas.
class PovCameraTest : public CameraRigsTest {
protected:
    // Without a follow entry in rig the virtual camera has no target, and without the stick the
    // look has no joystick. The closing step counts as one frame in the tests.
    void LoadPov(json rig = {{"follow", "/Target"}}, bool withStick = true) {
        rig["type"] = "VirtualCamera";
        json pov = {
            {"type", "PovCameraExtension"}, {"horizontalSpeed", 100}, {"verticalSpeed", 100}};
        if (withStick) pov["joystick"] = "/Canvas/Stick";
        LoadScene({{"objects",
                    {testing_support::CameraObject(), Node("Target"), Node("Rig", {rig, pov}),
                     Node("Canvas",
                          {
                              {{"type", "Canvas"}},
                          },
                          {Node("Stick", {{{"type", "Joystick"}, {"baseSize", 300}}})})}}});
        Step();
    }
    engine::Joystick& Stick() { return Get<engine::Joystick>("/Canvas/Stick"); }
    game::PovCameraExtension& Pov() { return Get<game::PovCameraExtension>("/Rig"); }
};

TEST_F(PovCameraTest, HoldingTheStickUpStopsThePitchAtTheClampAngleWhileYawRunsOn) {
    LoadPov();
    Stick().PointerDown({0, 150});  // full up
    // Two seconds at 100 degrees a second would be 200, so the pitch is held at 80.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Pov().startingRotation.y, 80);
    EXPECT_NEAR(Camera().forward().y, std::sin(glm::radians(80.0f)), 1e-3);
    Stick().PointerMove({150, 0});  // full right
    StepSeconds(5);
    EXPECT_FLOAT_EQ(Pov().startingRotation.y, 80);
    // Five seconds at 100 a second: the yaw is stored as 500 and not wrapped, which as a direction
    // is 140 degrees.
    EXPECT_NEAR(Pov().startingRotation.x, 500, 2);
    EXPECT_NEAR(Camera().forward().x,
                std::cos(glm::radians(80.0f)) * std::sin(glm::radians(140.0f)), 0.01);
}

TEST_F(PovCameraTest, ItLeavesARigWithoutAFollowTargetAloneAndSaysSoWithoutAStick) {
    LoadPov(json::object());
    Stick().PointerDown({0, 150});
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Pov().startingRotation.y, 0);
    ExpectNear(Camera().forward(), {0, 0, 1});

    LoadPov({{"follow", "/Target"}}, false);
    Step(2);
    // One line from the frame inside LoadPov and two from these steps; the earlier load had a
    // stick and adds none.
    EXPECT_EQ(ConsoleCount("Joystick null"), 3);
    ExpectNear(Camera().forward(), {0, 0, 1});
}

TEST_F(CameraRigsTest, MouseLookTiltsTheViewThirtyDegreesAtMostAndTurnsTheBodyWithoutLimit) {
    // The view is a child of the body, so the pitch goes on the view alone while turning the body
    // carries the view round.
    json view = Node("View", {{{"type", "MouseLook"}, {"playerBody", "/Body"}}});
    LoadScene({{"objects", {Node("Body", json::array(), {view})}}});
    Axis("Mouse Y", 10);  // about 8 degrees a frame
    Step(60);
    auto& look = Get<game::MouseLook>("/Body/View");
    // Negative is up here: -30 goes with a forward whose y is sin 30 = 0.5.
    EXPECT_FLOAT_EQ(look.xRotation, -30);
    EXPECT_NEAR(Object("/Body/View").transform().forward().y, 0.5, 1e-4);  // looking up
    Axis("Mouse Y", -10);
    Step(60);
    EXPECT_FLOAT_EQ(look.xRotation, 30);

    // Stops the tilt before the turn is measured, since the last Mouse Y would otherwise keep
    // acting.
    Axis("Mouse Y", 0);
    Axis("Mouse X", 6);  // 5 degrees a frame
    // A hundred frames of 5 degrees make 500, one full turn and 140 degrees, so a limit on the
    // turn would show.
    Step(100);
    ExpectNear(Object("/Body").transform().forward(),
               {std::sin(glm::radians(140.0f)), 0, std::cos(glm::radians(140.0f))}, 1e-3f);
}

}  // namespace
