// End to end: the built `arcade` on the shipped playground mode with its shipped input scripts,
// headless, and each scene in a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/RunBinary.h"
#include "app/ShippedPlay.h"

namespace {

using nlohmann::json;

class ShippedPlayground : public app_tests::ShippedPlay {
protected:
    ShippedPlayground() : ShippedPlay("playground") {}

    // Plays scene `scene` with its script (optionally stopped early) and returns the transcript
    // texts; fills `dump` with the inspected objects.
    std::vector<std::string> Play(int scene, const std::string& script,
                                  const std::vector<std::string>& inspect,
                                  const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--scene",  std::to_string(scene),   "--store", ":memory:",
                                         "--script", Script(script + ".json")};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> texts = Run(WithInspected(args, inspect));
        EXPECT_EQ(dump["errors"], 0);
        return texts;
    }
    float At(const std::string& path, int axis) {
        return dump["objects"][path]["position"][axis].get<float>();
    }
};

TEST_F(ShippedPlayground, LightsThePadsTheWalkerSteppedOnBlendAndTheLampFlickers) {
    Play(0, "lights-walk", {"/LerperPad", "/PulsePad", "/TagPad", "/FlickerLamp", "/Laser"});
    EXPECT_EQ(Component("/LerperPad", "ColorLerper")["switchOn"], true);
    EXPECT_EQ(Component("/PulsePad", "ColorLerper")["switchOn"], true);
    // Crossed all the while by the object tagged "Player" that is not named so.
    EXPECT_EQ(Component("/TagPad", "ColorLerper")["switchOn"], false);
    EXPECT_EQ(Component("/TagPad", "MeshRenderer")["color"],
              json({0.12f, 0.12f, 0.14f, 1.0f}));  // as the scene has it
    // Slow and once: 8 s of the 10 it takes, from dark towards yellow.
    float red = Component("/LerperPad", "MeshRenderer")["color"][0].get<float>();
    EXPECT_NEAR(red, 0.12f + (1 - 0.12f) * 0.8f, 0.02f);
    float intensity = Component("/FlickerLamp", "Light")["intensity"].get<float>();
    EXPECT_GE(intensity, 1.25f);
    EXPECT_LE(intensity, 2.25f);
    // A second on, half a second off: at the end it is on again, within its second.
    EXPECT_EQ(Component("/Laser", "MeshRenderer")["enabled"], true);
    EXPECT_EQ(Component("/Laser", "Light")["enabled"], true);
    EXPECT_LT(Component("/Laser", "LaserBlinking")["timer"].get<float>(), 1);
}

TEST_F(ShippedPlayground, PlatformsGoRoundTheirLoops) {
    Play(1, "platforms-loop", {"/SteadyPlatform", "/Lift", "/EasingPlatform"});
    // 10 s at 2 a second round a square of 16 (less the rest of a frame at each corner): once
    // round and nearly along the first side again, heading for waypoint 1.
    EXPECT_GT(At("/SteadyPlatform", 0), -3);
    EXPECT_LT(At("/SteadyPlatform", 0), -2);
    EXPECT_NEAR(At("/SteadyPlatform", 2), 0, 1e-4f);
    EXPECT_EQ(Component("/SteadyPlatform", "Platform")["WaypointIndex"], 1);
    EXPECT_NEAR(At("/Lift", 0), -2, 1e-4f);
    EXPECT_GE(At("/Lift", 1), 0);
    EXPECT_LE(At("/Lift", 1), 4);
    EXPECT_NE(Component("/EasingPlatform", "Platform")["WaypointIndex"], 0);
}

TEST_F(ShippedPlayground, SeaTheBodiesFloatAtTheWaveAndTheWaterMeshBendsWithIt) {
    const std::vector<std::string> floaters = {"Crate0", "Crate1", "Ball0",
                                               "Raft",   "Crate2", "Buoy"};
    std::vector<std::string> inspect = {"/Waves"};
    for (const std::string& name : floaters) inspect.push_back("/Floaters/" + name);
    Play(2, "sea-float", inspect);
    float offset = Component("/Waves", "WaveManager")["offset"].get<float>();
    EXPECT_NEAR(offset, 10 * 1.5f, 0.01f);
    for (const std::string& name : floaters) {
        std::string path = "/Floaters/" + name;
        float surface = 0.5f * std::sin(At(path, 0) / 1.6f + offset);
        EXPECT_NEAR(At(path, 1), surface, 1.0f) << name;
    }
}

TEST_F(ShippedPlayground, TouchACanIsDraggedACylinderSpawnsAndTheButtonsSwitchTheBodies) {
    std::vector<std::string> texts =
        Play(3, "touch-drag", {"/Cans/Can1", "/Cans/Can2", "/NewCan", "/Tower", "/Tower/Block3"});
    EXPECT_EQ(Count(texts, "console: TouchPhase Began"), 3);
    EXPECT_EQ(Count(texts, "console: TouchPhase Moved"), 11);  // the second finger ends one drag
    ExpectInOrder(texts,
                  {"console: TouchPhase Began", "console: Next object Instantiated... NewCan",
                   "input: click /Canvas/Drop", "input: click /Canvas/Topple"});
    EXPECT_EQ(Count(texts, "input: click /Canvas/Topple"), 1);
    // Dragged to the right, then dropped with the rest to the floor.
    EXPECT_GT(At("/Cans/Can1", 0), 0.5f);
    EXPECT_LT(At("/Cans/Can1", 1), -3);
    EXPECT_EQ(Component("/Cans/Can2", "Rigidbody")["isKinematic"], false);
    EXPECT_EQ(dump["objects"]["/NewCan"]["tag"], "can");
    // Toppled: the blocks simulated and fallen, the tower's own body the other way.
    EXPECT_EQ(Component("/Tower/Block3", "Rigidbody")["isKinematic"], false);
    EXPECT_LT(At("/Tower/Block3", 1), -3);
    EXPECT_EQ(Component("/Tower", "Rigidbody")["isKinematic"], true);
}

TEST_F(ShippedPlayground, RopeTheHeldButtonHooksTheNearestAnchorAndLettingGoFreesIt) {
    std::vector<std::string> anchors = {"/Anchor0", "/Anchor1", "/Anchor2", "/Anchor3"};
    std::vector<std::string> inspect = anchors;
    inspect.push_back("/Swinger/Rope");
    // Held since frame 150, when anchor 2 was the nearest.
    Play(4, "rope-swing", inspect, {"--frames", "200"});
    for (const std::string& anchor : anchors)
        EXPECT_EQ(Component(anchor, "HingeJoint2D")["connectedBody"],
                  anchor == "/Anchor2" ? json("/Swinger") : json(nullptr))
            << anchor;
    json rope = Component("/Swinger/Rope", "LineRenderer");
    ASSERT_EQ(rope["points"].size(), 2u);
    EXPECT_EQ(rope["points"][1], json({1.0, 5.0, 0.0}));
    EXPECT_EQ(rope["startColor"], json({0.0, 0.0, 1.0, 1.0}));

    Play(4, "rope-swing", inspect);  // let go at the end
    for (const std::string& anchor : anchors)
        EXPECT_EQ(Component(anchor, "HingeJoint2D")["connectedBody"], nullptr) << anchor;
    EXPECT_EQ(Component("/Swinger/Rope", "LineRenderer")["points"].size(), 0u);
}

TEST_F(ShippedPlayground, SwipesEachIsLoggedAndTheLastDrawn10AheadOfTheCamera) {
    std::vector<std::string> texts = Play(5, "swipes-draw", {"/Swipes"});
    std::vector<std::string> swipes;
    for (const std::string& text : texts)
        if (text.rfind("console: Swipe in Direction: ", 0) == 0) swipes.push_back(text.substr(29));
    EXPECT_EQ(swipes, (std::vector<std::string>{"Right", "Up", "Left", "Left", "Left", "Down"}));
    json line = Component("/Swipes", "LineRenderer");
    ASSERT_EQ(line["points"].size(), 2u);
    EXPECT_NEAR(line["points"][0][2].get<float>(), 10, 1e-4f);
    EXPECT_NEAR(line["points"][1][2].get<float>(), 10, 1e-4f);
    EXPECT_LT(line["points"][0][1].get<float>(), line["points"][1][1].get<float>());  // down
}

TEST_F(ShippedPlayground, HelicopterTheDroppedBallAndTheWalkerStopBoth) {
    std::vector<std::string> texts = Play(6, "helicopter-stop", {"/Helicopter", "/LowHelicopter"});
    EXPECT_EQ(Count(texts, "input: click /Canvas/DropBallButton"), 1);
    for (std::string path : {"/Helicopter", "/LowHelicopter"}) {
        EXPECT_EQ(Component(path, "HelicopterController")["stop"], true) << path;
        EXPECT_EQ(Component(path, "Rigidbody")["freezeRotation"], false) << path;
    }
}

TEST_F(ShippedPlayground, WalkerEachEntryOfAVolumeStartsItsDialogueAndLightsItsLamp) {
    std::vector<std::string> texts =
        Play(7, "walker-talk", {"/GuideLamp", "/SignLamp", "/Canvas/DialogueBox"});
    ExpectInOrder(
        texts,
        {"console: Starting conversation with Guide", "console: End of conversation",
         // Jumping leaves the volume and lands in it again.
         "console: Starting conversation with Guide", "console: Starting conversation with Sign",
         "input: click /Canvas/DialogueBox/Next", "console: End of conversation"});
    EXPECT_EQ(dump["objects"]["/GuideLamp"]["active"], true);
    EXPECT_EQ(dump["objects"]["/SignLamp"]["active"], true);
    EXPECT_EQ(dump["objects"]["/Canvas/DialogueBox"]["active"], false);
}

TEST_F(ShippedPlayground, PhoneTheHandsetGoesIntoTheHandAndBackOntoTheReceiver) {
    Play(8, "phone-answer", {"/Caller"}, {"--frames", "120"});
    json controller = Component("/Caller", "Controller");
    EXPECT_EQ(controller["phone"], "/Caller/UpperArm/Forearm/Hand/Phone");
    EXPECT_EQ(controller["weight"], 0);  // lowered, the handset still in the hand

    Play(8, "phone-answer", {"/Caller"});
    controller = Component("/Caller", "Controller");
    EXPECT_EQ(controller["phone"], "/Receiver/Phone");
    EXPECT_EQ(controller["weight"], 1);
    EXPECT_NEAR(dump["objects"]["/Caller"]["rotation"][1].get<float>(), 50, 0.5f);  // turned
}

// Each scene in a window on the display the tests run on, its last frame the picture.
TEST_F(ShippedPlayground, WindowEachScenePlaysInAWindow) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test runs the tests under Xvfb)";
    for (int scene = 0; scene < 9; ++scene) {
        std::string picture = folder_ / ("scene" + std::to_string(scene) + ".png");
        app_tests::BinaryResult r = app_tests::RunArcadeBinary(
            {"--mode", "playground", "--scene", std::to_string(scene), "--store",
             ":memory:", "--frames", "30", "--screenshot", picture},
            folder_, "ARCADE_HEADLESS=");
        EXPECT_EQ(r.exitCode, 0) << scene << ": " << r.err;
        EXPECT_EQ(r.err.find("no window"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
        EXPECT_FALSE(testing_support::ReadText(picture).empty()) << scene;
    }
}

}  // namespace
