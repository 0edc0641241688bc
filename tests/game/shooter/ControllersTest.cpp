/*
 * Tests four kinds of behaviour in small scenes: a swaying helicopter, a capsule walker, a
 * character with a telephone, and a volume that starts a dialogue. Each fixture describes its
 * scene as JSON, loads it, and lets tests queue input or step frames before reading positions,
 * parameters or console lines. Expected numbers follow from speed, time and gravity, with
 * tolerances of about a frame's travel where motion is stepped. The Floor and Walker builders
 * serve both the walker tests and the helicopter test that needs a real contact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/DialogueManager.h"
#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/shooter/Controller.h"
#include "game/shooter/HelicopterController.h"
#include "game/shooter/PlayerController2.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace {

using engine::Vector3;
using nlohmann::json;
using testing_support::CameraObject;
using testing_support::ExpectNear;
using testing_support::Thing;
using testing_support::Vec;

// One unit thick and centred at -0.5, which puts its upper face at y = 0.
json Floor() {
    return Thing("Floor", {0, -0.5f, 0}, {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}});
}

// The walker as the playground has it: a capsule mover, and a kinematic body with a collider a
// little larger than the capsule, so volumes and bodies feel it.
json Walker(const std::string& name, const Vector3& position) {
    // With a height of 2.2 the collider reaches 1.1 below its centre, so a walker placed at y =
    // 1.1 just meets the floor.
    return Thing(name, position,
                 {{{"type", "CharacterController"}},
                  {{"type", "Rigidbody"}, {"isKinematic", true}},
                  {{"type", "CapsuleCollider"}, {"radius", 0.6}, {"height", 2.2}},
                  {{"type", "PlayerController2"}}});
}

// --- The helicopter.

class HelicopterTest : public testing_support::GameFixture {
protected:
    // Adds the component type itself, so tests pass only the fields they care about. Gravity is
    // off and rotation starts frozen; the collision test checks that the freeze is lifted on a
    // stop.
    void Load(json fields, json others = json::array()) {
        fields["type"] = "HelicopterController";
        json objects = {
            Thing("Helicopter", {0, 3, 0},
                  {{{"type", "Rigidbody"}, {"useGravity", false}, {"freezeRotation", true}},
                   {{"type", "BoxCollider"}, {"size", {2, 1, 3}}},
                   fields})};
        for (const json& o : others) objects.push_back(o);
        LoadScene({{"objects", objects}});
    }
    game::HelicopterController& heli() { return Get<game::HelicopterController>("/Helicopter"); }
    Vector3 At() { return PositionOf("/Helicopter"); }
};

TEST_F(HelicopterTest, ItSwaysOneStrokeThenTurnsOnEachAxis) {
    Load({{"speed", 2}, {"maxDistanceZ", 4}, {"maxDistanceY", 1}, {"up", true}});
    float lowestZ = 0, highestY = 3;
    int turnedAt = 0;
    // 150 frames are 2.5 s: the stroke of 4 units at speed 2 takes 120 of them, and the last 30
    // bring it about 1 unit back. That is why z must end more than 0.5 above its lowest value.
    for (int frame = 1; frame <= 150; ++frame) {
        Step();
        lowestZ = std::min(lowestZ, At().z);
        highestY = std::max(highestY, At().y);
        // Frames count from 1, so 0 can mean not turned yet, and only the first turn is recorded.
        if (!turnedAt && heli().right) turnedAt = frame;
    }
    // 4 units towards -z in 2 s, then back; the y strokes are 1 long.
    EXPECT_NEAR(lowestZ, -4, 2.0f / 60 + 1e-3f);
    // `right` flips when the z stroke ends, at 4 / 2 * 60 = 120 frames.
    EXPECT_NEAR(turnedAt, 120, 1);
    EXPECT_GT(At().z, lowestZ + 0.5f);
    // From a height of 3 a stroke of 1 peaks at 4. The tolerance is one frame's travel, 2 / 60,
    // plus a little for rounding.
    EXPECT_NEAR(highestY, 4, 2.0f / 60 + 1e-3f);
    EXPECT_EQ(At().x, 0);
}

// The white ball stops it at 1.5 but not at 0.5, and a faster red one does not, so both tag and
// speed count. The player is recognised by name: it is untagged here and standing still.
TEST_F(HelicopterTest, AFastWhiteObjectOrThePlayerStopsItAndFreesItsTurning) {
    struct Case {
        std::string name, tag;
        float speed;
        bool stops;
    } cases[] = {{"Ball", "White", 0.5f, false},
                 {"Ball", "White", 1.5f, true},
                 {"Ball", "Red", 5, false},
                 {"Player", "Untagged", 0, true}};
    for (const Case& c : cases) {
        // Reloaded for each case so that a stop from the previous one does not carry over. The
        // other object hangs at y = 10, clear of the helicopter at 3, which leaves the hand-made
        // collision below as the one it reacts to.
        Load({{"speed", 1}, {"maxDistanceZ", 2}},
             {Thing(c.name, {0, 10, 0},
                    {{{"type", "Rigidbody"}, {"useGravity", false}}, {{"type", "SphereCollider"}}},
                    c.tag)});
        Step();
        auto& other = Get<engine::Rigidbody>("/" + c.name);
        // Set after the step and just before the call, so the reaction sees exactly the speed of
        // the case.
        other.velocity = {0, 0, c.speed};
        engine::Collision collision;
        collision.gameObject = &Object("/" + c.name);
        collision.collider = &Get<engine::SphereCollider>("/" + c.name);
        collision.rigidbody = &other;
        heli().OnCollisionEnter(collision);
        EXPECT_EQ(heli().stop, c.stops) << c.name << " " << c.speed;
        EXPECT_EQ(Get<engine::Rigidbody>("/Helicopter").freezeRotation, !c.stops) << c.name;
        Vector3 before = At();
        Step(10);
        // Exact equality is intended: a stopped helicopter must not drift at all in ten frames,
        // while a swaying one has moved.
        EXPECT_EQ(At() == before, c.stops) << c.name;
    }
}

// Here physics has to report the contact itself. The helicopter heads for +z at 3 units a second
// and would cover 6 in the two seconds, past the walker at 4, and a stroke of 10 keeps it from
// turning back earlier.
TEST_F(HelicopterTest, SwayingIntoTheWalkerStopsIt) {
    Load({{"speed", 3}, {"maxDistanceZ", 10}, {"right", true}, {"dontMoveY", true}},
         {Floor(), Walker("Player", {0, 1.1f, 4}), CameraObject({0, 5, -10})});
    // Load places it at y = 3, above the walker. At 1.5, with dontMoveY set, its box spans 1 to 2,
    // clear of the floor and level with the walker's body.
    Object("/Helicopter").transform().SetPosition({0, 1.5f, 0});
    StepSeconds(2);
    EXPECT_TRUE(heli().stop);
    EXPECT_LT(At().z, 4);
}

// --- The capsule walker.

class WalkerTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        LoadScene(
            {{"objects", {Floor(), Walker("Player", {0, 1.5f, 0}), CameraObject({0, 2, -8})}}});
        Step(30);  // settled on the floor
    }
    game::PlayerController2& walker() { return Get<game::PlayerController2>("/Player"); }
    // The key is down for one frame and its release is queued afterwards, so a later call counts
    // as a new press.
    void Jump() {
        engine().input.QueueKey("Space", true);
        Step();
        engine().input.QueueKey("Space", false);
    }
};

TEST_F(WalkerTest, AJumpLeavesTheGroundAt542OnceUntilItLandsAgain) {
    EXPECT_TRUE(walker().groundedPlayer);
    float ground = PositionOf("/Player").y;
    Jump();
    const float dt = kFrameTime;
    // The frame that starts the jump also applies gravity once: 5.425 - 9.81 / 60 is about 5.26.
    EXPECT_NEAR(walker().playerVelocity.y, std::sqrt(3 * 9.81f) - 9.81f * dt, 1e-4f);
    EXPECT_NEAR(std::sqrt(3 * 9.81f), 5.42f, 0.01f);
    Step(10);
    float rising = walker().playerVelocity.y;
    Jump();  // in the air: no second jump
    // The velocity loses just one frame of gravity; a second jump would have set it back to about
    // 5.26.
    EXPECT_NEAR(walker().playerVelocity.y, rising - 9.81f * dt, 1e-4f);
    float peak = ground;
    // The whole flight lasts 2 * 5.42 / 9.81, about 1.1 s or 66 frames, and its peak comes near
    // frame 33. Some 12 frames have passed by now, so 90 more cover both the peak and the landing.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        peak = std::max(peak, PositionOf("/Player").y);
    }
    // v^2 / 2g with v^2 = 3 g: one and a half times jumpHeight.
    EXPECT_NEAR(peak - ground, 1.5f, 0.1f);
    EXPECT_TRUE(walker().groundedPlayer);
    EXPECT_NEAR(PositionOf("/Player").y, ground, 0.02f);
}

// The expected distances mean a speed of 2: one second forward gives 2 in z, half a second to the
// left gives -1 in x. The forward axis is reset before the second leg so that the two do not mix.
TEST_F(WalkerTest, TheAxesWalkItAlongTheCamerasForwardAndRightAtPlayerSpeed) {
    Vector3 start = PositionOf("/Player");
    engine().input.QueueAxis("Vertical", 1);
    StepSeconds(1);
    EXPECT_NEAR(PositionOf("/Player").z - start.z, 2, 0.05f);
    engine().input.QueueAxis("Vertical", 0);
    engine().input.QueueAxis("Horizontal", -1);
    StepSeconds(0.5f);
    EXPECT_NEAR(PositionOf("/Player").x - start.x, -1, 0.05f);
}

// --- The telephone character.

json Bone(const std::string& name, const Vector3& position, json children = json::array()) {
    // Positions of nested bones are relative to their parent.
    return {{"name", name}, {"transform", {{"position", Vec(position)}}}, {"children", children}};
}

class PhoneTest : public testing_support::GameFixture {
protected:
    void Load(float pickup, bool answering) {
        json hand = Bone("Hand", {0.6f, 0, 0});
        // The offsets add up along the chain: 0.3 + 0.6 + 0.6 puts the hand at {1.5, 1.4, 0}, the
        // posed position expected again once the reach weight is 0.
        json arm = Bone("UpperArm", {0.3f, 1.4f, 0}, {Bone("Forearm", {0.6f, 0, 0}, {hand})});
        json character = {{"name", "Character"},
                          {"components",
                           {{{"type", "Animator"},
                             {"parameters", {{"IKPickup", pickup}, {"isAnswering", answering}}}},
                            {{"type", "ArmIK"},
                             {"upperArm", "/Character/UpperArm"},
                             {"forearm", "/Character/UpperArm/Forearm"},
                             {"hand", "/Character/UpperArm/Forearm/Hand"}},
                            {{"type", "Controller"},
                             {"phone", "/Phone"},
                             {"receiver", "/Receiver"},
                             {"hand", "/Character/UpperArm/Forearm/Hand"}}}},
                          {"children", {arm}}};
        LoadScene(
            {{"objects", {character, Bone("Receiver", {1, 1, 0.5f}), Bone("Phone", {3, 0, 0})}}});
        Step();
    }
    // Reached through the controller's field rather than a path, because reparenting the phone
    // changes its path.
    engine::Transform& phone() { return Get<game::Controller>("/Character").phone->transform(); }
    engine::Animator& animator() { return Get<engine::Animator>("/Character"); }
};

// The limit itself does not count: at 0.7 the phone stays a root object where it was placed, and
// at 0.71 it is attached. isAnswering then decides between the hand, with a fixed offset and tilt,
// and the receiver, with no offset.
TEST_F(PhoneTest, AtSevenTenthsTheHandsetStaysAboveItGoesToTheHandOrTheReceiver) {
    Load(0.7f, true);
    EXPECT_EQ(phone().parent(), nullptr);
    ExpectNear(phone().position(), {3, 0, 0});
    EXPECT_FLOAT_EQ(Get<game::Controller>("/Character").weight, 0.7f);

    Load(0.71f, true);
    EXPECT_EQ(phone().parent(), &Object("/Character/UpperArm/Forearm/Hand").transform());
    ExpectNear(phone().localPosition(), {-0.097f, 0.054f, 0.024f});
    ExpectNear(phone().localEulerAngles(), {37.261f, 0, 0}, 1e-3f);

    Load(0.71f, false);
    EXPECT_EQ(phone().parent(), &Object("/Receiver").transform());
    ExpectNear(phone().localPosition(), {0, 0, 0});
}

TEST_F(PhoneTest, TheRightHandReachesForTheReceiverByTheWeight) {
    Load(1, false);
    // The target lies about 0.95 from the shoulder, sqrt(0.49 + 0.16 + 0.25), within the arm's
    // length of 1.2, so at full weight the hand can arrive exactly.
    ExpectNear(animator().rightHandIKPosition(), {1, 1, 0.5f});
    EXPECT_EQ(animator().rightHandIKWeight(), 1);
    ExpectNear(PositionOf("/Character/UpperArm/Forearm/Hand"), {1, 1, 0.5f}, 1e-3f);
    animator().SetFloat("IKPickup", 0);
    Step();
    ExpectNear(PositionOf("/Character/UpperArm/Forearm/Hand"), {1.5f, 1.4f, 0});  // as posed
}

TEST_F(PhoneTest, InputTurnsItAndDrivesTheWalkParametersUnlessSomeoneControlsIt) {
    Load(0, false);
    engine().input.QueueAxis("Horizontal", 1);
    engine().input.QueueAxis("Vertical", 0.5f);
    StepSeconds(0.5f);
    // 50 degrees in half a second means a full axis turns the character at 100 degrees a second.
    EXPECT_NEAR(Object("/Character").transform().eulerAngles().y, 50, 0.5f);
    EXPECT_TRUE(animator().GetBool("isWalking"));
    EXPECT_FLOAT_EQ(animator().GetFloat("speed"), 1);
    // From here the horizontal axis is still at 1, yet the heading stays at 50, and isWalking
    // stays true although the vertical axis is back to 0. The controller leaves both alone rather
    // than resetting them.
    game::Controller::controlledBy = &Object("/Receiver");
    engine().input.QueueAxis("Vertical", 0);
    Step(30);
    EXPECT_NEAR(Object("/Character").transform().eulerAngles().y, 50, 0.5f);
    EXPECT_TRUE(animator().GetBool("isWalking"));
    // A static member outlives the scene, so leaving it set would make later tests ignore their
    // input.
    game::Controller::controlledBy = nullptr;
}

// --- Dialogue volumes.

class DialogueVolumeTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        json label = {{"components", {{{"type", "TextLabel"}}}}};
        json name = label, sentence = label;
        name["name"] = "Name";
        sentence["name"] = "Sentence";
        json display = {{"name", "Dialogue"},
                        {"components",
                         {{{"type", "DialogueManager"},
                           {"nameText", "/Canvas/Name"},
                           {"dialogueText", "/Canvas/Sentence"}}}}};
        json canvas = {{"name", "Canvas"},
                       {"components", {{{"type", "Canvas"}}}},
                       {"children", {name, sentence}}};
        // The flag starts inactive and this action switches it on, which makes the firing of the
        // event visible to a test.
        json done = {{"target", "/Flag"}, {"method", "SetActive"}, {"arg", true}};
        // The box reaches 1 unit from the origin on each axis, so the bodies waiting at y = 5 are
        // well outside it.
        json volume = Thing("Volume", {0, 0, 0},
                            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                             {{"type", "DialogueTrigger"},
                              {"dialogue", {{"name", "Guide"}, {"sentences", {"Hi.", "Bye."}}}},
                              {"OnCompleteEvent", {done}}}});
        json flag = {{"name", "Flag"}, {"active", false}};
        json body = {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}}};
        // One body has the name Player and no such tag, the other has the tag and another name, so
        // a test can tell which of the two the trigger looks at.
        LoadScene({{"objects",
                    {canvas, display, volume, flag, Thing("Player", {0, 5, 0}, body),
                     Thing("Runner", {0, 5, 3}, body, "Player")}}});
        StepPhysics(2);
    }
    // Moves the body in and out again, with physics steps after each move, so that the next visit
    // counts as a new entry.
    void Visit(const std::string& path) {
        Object(path).transform().SetPosition({0, 0, 0});
        StepPhysics(2);
        Object(path).transform().SetPosition({0, 5, 0});
        StepPhysics(2);
    }
};

TEST_F(DialogueVolumeTest, EveryEntryOfTheObjectNamedPlayerStartsTheDialogueAndFiresTheEvent) {
    Visit("/Runner");  // tagged Player, named otherwise
    EXPECT_EQ(ConsoleCount("Starting conversation with Guide"), 0);
    EXPECT_FALSE(Object("/Flag").activeSelf());
    Visit("/Player");
    EXPECT_EQ(Text("/Canvas/Name"), "Guide");
    EXPECT_EQ(Text("/Canvas/Sentence"), "Hi.");
    // The flag is already on while the first sentence is showing, so the event does not wait for
    // the dialogue to be read through.
    EXPECT_TRUE(Object("/Flag").activeSelf());
    Get<engine::DialogueManager>("/Dialogue").DisplayNextSentence();
    EXPECT_EQ(Text("/Canvas/Sentence"), "Bye.");
    Visit("/Player");
    // The dialogue had moved on to its second sentence, so seeing the first one again shows that a
    // new entry restarts it.
    EXPECT_EQ(Text("/Canvas/Sentence"), "Hi.");
    EXPECT_EQ(ConsoleCount("Starting conversation with Guide"), 2);
}

}  // namespace
