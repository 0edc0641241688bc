/*
 * Feeds touch and mouse input to running scenes frame by frame and checks what the components make
 * of it: dragging tagged objects, hanging a body from the nearest anchor, switching rigidbodies
 * between kinematic and simulated, and turning finger movement into swipe events. The fixtures
 * build a scene from JSON, queue input, then step the engine so that a frame takes the input in.
 * Results are read back from component fields, object positions and the console. The swipe event
 * is static and a scene load drops its listeners, so a test's own listener has to be added after
 * the load.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/GameFixture.h"
#include "game/motion/Dragging.h"
#include "game/motion/HingeMovement.h"
#include "game/motion/PhysicsManager.h"
#include "game/motion/PhysicsModifier.h"
#include "game/motion/SwipeDetector.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using testing_support::CameraObject;
using testing_support::ExpectNear;
using testing_support::Thing;

class TouchFixture : public testing_support::GameFixture {
protected:
    // Projects a world point and drops its depth, which gives the screen position a finger must
    // touch to hit that point. It asks for the main camera on each call, so a scene that has one
    // must be loaded first.
    Vector2 ScreenOf(const Vector3& world) {
        Vector3 p = engine::RequireMainCamera(scene()).WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // One call is one frame: the phase is queued for the finger, then Step runs the frame that
    // handles it. Two fingers put down by two calls therefore land in successive frames.
    void Touch(TouchPhase phase, const Vector2& at, int finger = 0) {
        engine().input.QueueTouch(finger, phase, at);
        Step();
    }
};

// --- Dragging: a camera 10 behind the origin looking along +z.

class DraggingTest : public TouchFixture {
protected:
    void SetUp() override {
        json box = {{"type", "BoxCollider"}};
        // nextToSpawn names the template handed to LoadScenes below, so a test can find the
        // spawned copy among the scene's roots by that name.
        json dragger =
            Thing("Dragger", {0, 0, 0}, {{{"type", "Dragging"}, {"nextToSpawn", "Spawned"}}});
        // The boxes stand apart on the screen, so a touch aimed at one centre does not hit
        // another. Their tags decide the reaction: the can is dragged, the cylinder spawns the
        // template, and the box with no tag given does neither.
        LoadScenes({{{"objects",
                      {CameraObject({0, 0, -10}), dragger, Thing("Can", {0, 0, 3}, {box}, "can"),
                       Thing("Cylinder", {2, -3, 0}, {box}, "cylinderph"),
                       Thing("Plain", {-1.5f, 3, 0}, {box})}}}},
                   {{"Spawned", {{"name", "Spawned"}}}});
        Step();
    }
    game::Dragging& dragging() { return Get<game::Dragging>("/Dragger"); }
};

TEST_F(DraggingTest, ACanFollowsTheFingerAtItsDepthFromWhereItWasHeld) {
    // Held off its centre: the can keeps that offset, so it does not jump.
    Vector2 held = ScreenOf({0, 0, 3}) + Vector2(12, -7);
    Touch(TouchPhase::Began, held);
    EXPECT_TRUE(dragging().dragging);
    // The distance is measured from the camera: the can is at z 3 and the camera at z -10, so 3 -
    // (-10) = 13.
    EXPECT_EQ(dragging().dist, 13);
    // A move to the very same spot must leave the can in place. Without the kept offset its centre
    // would jump by (12, -7) pixels to the finger.
    Touch(TouchPhase::Moved, held);
    ExpectNear(PositionOf("/Can"), {0, 0, 3});
    Touch(TouchPhase::Moved, held + Vector2(80, 40));
    // The target is the starting centre plus the finger's travel, with the held offset left out.
    // Comparing in pixels spares the test from working out how large a pixel is at the can's
    // depth.
    Vector2 expected = ScreenOf({0, 0, 3}) + Vector2(80, 40);
    EXPECT_NEAR(ScreenOf(PositionOf("/Can")).x, expected.x, 0.05f);
    EXPECT_NEAR(ScreenOf(PositionOf("/Can")).y, expected.y, 0.05f);
    EXPECT_NEAR(PositionOf("/Can").z, 3, 1e-4f);
    Touch(TouchPhase::Ended, held + Vector2(80, 40));
    EXPECT_FALSE(dragging().dragging);
    EXPECT_EQ(ConsoleCount("TouchPhase Began"), 1);
    EXPECT_EQ(ConsoleCount("TouchPhase Moved"), 2);
}

TEST_F(DraggingTest, ASecondFingerEndsTheDragAtOnce) {
    Vector2 held = ScreenOf({0, 0, 3});
    Touch(TouchPhase::Began, held);
    Touch(TouchPhase::Began, {50, 50}, 1);
    EXPECT_FALSE(dragging().dragging);
    // The first finger is still down and moves 60 pixels, but the drag it began stays ended and
    // the can does not follow.
    Touch(TouchPhase::Moved, held + Vector2(60, 0));
    ExpectNear(PositionOf("/Can"), {0, 0, 3});
}

TEST_F(DraggingTest, ACylinderSpawnsTheNextObjectAndAPlainObjectNothingBothLogTheTouch) {
    Touch(TouchPhase::Began, ScreenOf({2, -3, 0}));
    Touch(TouchPhase::Ended, ScreenOf({2, -3, 0}));
    ASSERT_EQ(RootsNamed("Spawned").size(), 1u);
    ExpectNear(RootsNamed("Spawned")[0]->transform().position(), {2, -3, 0});
    EXPECT_TRUE(ConsoleHas("Next object Instantiated... Spawned"));
    Touch(TouchPhase::Began, ScreenOf({-1.5f, 3, 0}));
    Touch(TouchPhase::Ended, ScreenOf({-1.5f, 3, 0}));
    Touch(TouchPhase::Began, {5, 5});  // the sky
    EXPECT_FALSE(dragging().dragging);
    EXPECT_EQ(RootsNamed("Spawned").size(), 1u);
    // Presses on the cylinder, the plain box and the sky make three lines, so a press is logged
    // even when it hits no object.
    EXPECT_EQ(ConsoleCount("TouchPhase Began"), 3);
}

// --- The rope: anchors A (-3, 5) and B (3, 5), the swinger at (-1, 2).

json Anchor(const std::string& name, const Vector3& position) {
    // The body is static so that the pull of the swinging body cannot move it, and the rope's far
    // end stays at the position given here.
    return Thing(name, position,
                 {{{"type", "Rigidbody2D"}, {"bodyType", "static"}}, {{"type", "HingeJoint2D"}}},
                 "Hinge");
}

class HingeMovementTest : public TouchFixture {
protected:
    void Load(const Vector3& a, const Vector3& b, const Vector3& swinger) {
        json rope = Thing("Rope", {0, 0, 0}, {{{"type", "LineRenderer"}}});
        json body = Thing("Swinger", swinger,
                          {{{"type", "Rigidbody2D"}},
                           {{"type", "CircleCollider2D"}, {"radius", 0.3}},
                           {{"type", "HingeMovement"}}});
        body["children"] = {rope};
        // A is listed before B, and the test with equal distances relies on that order.
        LoadScene({{"objects", {CameraObject({0, 0, -10}), Anchor("A", a), Anchor("B", b), body}}});
        Step();
    }
    // Sets mouse button 0 and runs one frame. The button stays as it was last set, so physics
    // steps that follow a press run with it held.
    void Button(bool down) {
        engine().input.QueueMouseButton(0, down);
        Step();
    }
    engine::LineRenderer& Line() { return Get<engine::LineRenderer>("/Swinger/Rope"); }
    // The joint belongs to the anchor and not to the swinger, so a hook shows up here: null means
    // that the anchor is free.
    engine::Rigidbody2D* HookedTo(const std::string& anchor) {
        return Get<engine::HingeJoint2D>(anchor).connectedBody.Get();
    }
    engine::Rigidbody2D* Swinger() { return &Get<engine::Rigidbody2D>("/Swinger"); }
};

TEST_F(HingeMovementTest, APressHooksTheNearestAnchorOnceAndTheRopeFollowsTheBody) {
    Load({-3, 5, 0}, {3, 5, 0}, {-1, 2, 0});
    // A is sqrt(2 * 2 + 3 * 3) = 3.61 away from the body and B is sqrt(4 * 4 + 3 * 3) = 5, so the
    // press must choose A.
    Button(true);
    EXPECT_EQ(HookedTo("/A"), Swinger());
    EXPECT_EQ(HookedTo("/B"), nullptr);
    EXPECT_FALSE(Get<game::HingeMovement>("/Swinger").grabbing);
    ASSERT_EQ(Line().positionCount(), 2);
    ExpectNear(Line().points[1], {-3, 5, 0});
    EXPECT_EQ(Line().startColor, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(Line().startWidth, 0.08f);
    EXPECT_EQ(Line().endWidth, 0.08f);
    // Held: it swings over to B's side, yet stays on A; the rope's near end follows it.
    Get<engine::Rigidbody2D>("/Swinger").velocity = {12, 0};
    // The speed of 12 carries the body past x 0, where B becomes the nearer anchor. The choice is
    // made once at the press, so a held button must not move the hook to B.
    StepPhysics(40);
    Vector3 now = PositionOf("/Swinger");
    EXPECT_GT(now.x, 0);
    EXPECT_EQ(HookedTo("/B"), nullptr);
    ExpectNear(Line().points[0], now);
    ExpectNear(Line().points[1], {-3, 5, 0});
    // The joint keeps the distance the body had from A at the press, sqrt(4 + 9), however far it
    // has swung.
    EXPECT_NEAR(glm::length(Vector2(now.x + 3, now.y - 5)), std::sqrt(4.0f + 9.0f), 0.05f);
}

TEST_F(HingeMovementTest, ReleasingClearsTheRopeAndFreesEveryAnchor) {
    Load({-3, 5, 0}, {3, 5, 0}, {-1, 2, 0});
    Button(true);
    Get<engine::HingeJoint2D>("/B").connectedBody = Swinger();  // hooked by someone else
    // The release goes over the anchors and not just the one this press hooked, so B comes free
    // although it was joined by hand.
    Button(false);
    EXPECT_EQ(Line().positionCount(), 0);
    EXPECT_EQ(HookedTo("/A"), nullptr);
    EXPECT_EQ(HookedTo("/B"), nullptr);
    // Hooked to A, the body could sink no lower than 5 - 3.61 = 1.39, so a height below 1 shows
    // that this joint no longer holds it.
    StepPhysics(30);
    EXPECT_LT(PositionOf("/Swinger").y, 1);  // falling free
}

TEST_F(HingeMovementTest, AFingerHooksAndLetsGoAsTheMouseButtonDoes) {
    Load({-3, 5, 0}, {3, 5, 0}, {-1, 2, 0});
    // The mouse button is not queued in this test, so the finger alone causes both the hook and
    // the release.
    engine().input.QueueTouch(0, engine::TouchPhase::Began, {200, 300});
    Step();
    EXPECT_EQ(HookedTo("/A"), Swinger());
    EXPECT_EQ(Line().positionCount(), 2);
    engine().input.QueueTouch(0, engine::TouchPhase::Ended, {200, 300});
    Step();
    EXPECT_EQ(HookedTo("/A"), nullptr);
    EXPECT_EQ(Line().positionCount(), 0);
}

TEST_F(HingeMovementTest, OnEqualDistancesTheFirstAnchorFoundWins) {
    Load({-2, 5, 0}, {2, 5, 0}, {0, 2, 0});
    // Both anchors are sqrt(4 + 9) = 3.61 away. A later anchor at the same distance does not
    // replace the one already found.
    EXPECT_EQ(Get<game::HingeMovement>("/Swinger").FindNearest(), &Object("/A"));
    Button(true);
    EXPECT_EQ(HookedTo("/A"), Swinger());
}

// --- Switching bodies between kinematic and simulated.

TEST_F(TouchFixture, PhysicsModifierAndManagerSwitchTheBodiesOfTheirTree) {
    json body = {{"type", "Rigidbody"}, {"useGravity", false}};
    // The root has a body of its own next to both components, so the test can tell how each one
    // treats its own body and how it treats those below.
    json tree = Thing("Tree", {0, 0, 0},
                      {body, {{"type", "PhysicsModifier"}}, {{"type", "PhysicsManager"}}});
    tree["children"] = {Thing("Branch", {1, 0, 0}, {body}), Thing("Leaf", {2, 0, 0}, {body})};
    LoadScene({{"objects", {tree}}});
    Step();
    auto kinematic = [&](const std::string& path) {
        return Get<engine::Rigidbody>(path).isKinematic;
    };
    // The modifier gives its own body and the bodies below it the same state.
    Get<game::PhysicsModifier>("/Tree").SetRigidbodyState(true);
    EXPECT_TRUE(kinematic("/Tree") && kinematic("/Tree/Branch") && kinematic("/Tree/Leaf"));
    EXPECT_EQ(game::PhysicsManager::instance.Get(), &Get<game::PhysicsManager>("/Tree"));
    // The manager passes the state on to the bodies below it but gives its own body the opposite:
    // true leaves the root simulated and the children kinematic, and false swaps them.
    game::PhysicsManager::instance->SetRigidbodyState(true);
    EXPECT_FALSE(kinematic("/Tree"));
    EXPECT_TRUE(kinematic("/Tree/Branch") && kinematic("/Tree/Leaf"));
    game::PhysicsManager::instance->SetRigidbodyState(false);
    EXPECT_TRUE(kinematic("/Tree"));
    EXPECT_FALSE(kinematic("/Tree/Branch") || kinematic("/Tree/Leaf"));
}

// --- Swipes: a detector, a drawer and a logger; swipes also land in `swipes`.

class SwipeTest : public TouchFixture {
protected:
    void Load(json detector = json::object()) {
        // The type is filled in here, so a test passes just the fields it changes, and a call
        // without arguments runs the detector on its defaults.
        detector["type"] = "SwipeDetector";
        LoadScene({{"objects",
                    {CameraObject(), Thing("Swipes", {0, 0, 0},
                                           {detector,
                                            {{"type", "LineRenderer"}},
                                            {{"type", "SwipeDrawer"}},
                                            {{"type", "SwipeLogger"}}})}}});
        // This must follow LoadScene, because a load clears OnSwipe and a listener added earlier
        // would be lost.
        game::SwipeDetector::OnSwipe.AddUnowned(
            [this](game::SwipeData data) { swipes.push_back(data); });
        Step();
    }
    // A finger from `from` through each step in turn, then lifted where it is.
    void Drag(Vector2 from, const std::vector<Vector2>& steps) {
        Touch(TouchPhase::Began, from);
        for (const Vector2& step : steps) {
            // Steps are distances and not positions: from x 400, two steps of -10 are sent as 390
            // and then 380, each in its own frame.
            from += step;
            Touch(TouchPhase::Moved, from);
        }
        Touch(TouchPhase::Ended, from);
    }
    std::vector<game::SwipeDirection> Directions() const {
        std::vector<game::SwipeDirection> out;
        for (const game::SwipeData& s : swipes) out.push_back(s.Direction);
        return out;
    }
    std::vector<game::SwipeData> swipes;
};

TEST_F(SwipeTest, AMovementIsASwipeOnlyPastTheThresholdAndTheLongerAxisNamesIt) {
    using D = game::SwipeDirection;
    // The first three cases pin the threshold: 15 and exactly 20 give nothing, 25 gives a swipe.
    // (25, 10) is longer in x and becomes Right, (5, 30) is longer in y and becomes Up, and the
    // sign picks the side.
    struct Case {
        Vector2 move;
        std::vector<D> expected;
    } cases[] = {
        {{15, 0}, {}},           {{20, 0}, {}},      {{25, 10}, {D::Right}},
        {{-25, 10}, {D::Left}},  {{5, 30}, {D::Up}}, {{-5, -30}, {D::Down}},
        {{30, 30}, {D::Right}},  // equal: horizontal
        {{-30, -30}, {D::Left}},
    };
    Load();
    for (const Case& c : cases) {
        swipes.clear();
        // The lift at the end of Drag repeats the last position, so it adds no second swipe to the
        // one the move gave.
        Drag({270, 480}, {c.move});
        EXPECT_EQ(Directions(), c.expected) << c.move.x << ", " << c.move.y;
    }
}

TEST_F(SwipeTest, AContinuousDragSwipesEachTimeItPassesTheThresholdAgain) {
    Load();
    // The finger passes 390, 380, 370 and so on down to 300. At 380 it has moved exactly 20, which
    // is not enough; at 370 it has moved 30, so a swipe fires and measuring starts again from
    // there. The next swipes fire at 340 and 310, and the last 10 pixels give none.
    Drag({400, 480}, std::vector<Vector2>(10, Vector2(-10, 0)));
    using D = game::SwipeDirection;
    EXPECT_EQ(Directions(), (std::vector<D>{D::Left, D::Left, D::Left}));
    // Each swipe goes from where the last one ended to the finger's latest position.
    ASSERT_EQ(swipes.size(), 3u);
    // EndPosition holds the point where measuring started and StartPosition the finger's latest
    // point, so code that reads the pair must take the movement as running from end to start.
    EXPECT_EQ(swipes[1].EndPosition, Vector2(370, 480));
    EXPECT_EQ(swipes[1].StartPosition, Vector2(340, 480));
    EXPECT_EQ(ConsoleCount("Swipe in Direction: Left"), 3);
}

TEST_F(SwipeTest, OnlyAfterReleaseTheWholeDragIsOneSwipeAndACancelledTouchIsNone) {
    Load({{"detectSwipeOnlyAfterRelease", true}});
    Drag({400, 480}, std::vector<Vector2>(10, Vector2(-10, 0)));
    // The same ten steps give three swipes with the default settings. Here they are measured once,
    // at the lift, as 100 pixels from 400 to 300.
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].StartPosition, Vector2(300, 480));
    EXPECT_EQ(swipes[0].EndPosition, Vector2(400, 480));
    Touch(TouchPhase::Began, {100, 100});
    // A travel of 200 pixels is far past the threshold, but a cancelled touch is not a release, so
    // the count stays at one.
    Touch(TouchPhase::Canceled, {100, 300});
    EXPECT_EQ(swipes.size(), 1u);
}

TEST_F(SwipeTest, TheDrawerDrawsTheSwipe10InFrontOfTheCamera) {
    Load();
    Drag({100, 400}, {{0, 60}});
    const engine::LineRenderer& line = Get<engine::LineRenderer>("/Swipes");
    ASSERT_EQ(line.positionCount(), 2);
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    // Point 0 is the finger's latest position, at y 460, and point 1 is where the drag began. The
    // third coordinate is the distance from the camera at which the screen point is placed.
    ExpectNear(line.points[0], camera.ScreenToWorldPoint({100, 460, 10}));
    ExpectNear(line.points[1], camera.ScreenToWorldPoint({100, 400, 10}));
    EXPECT_NEAR(line.points[0].z, 10, 1e-4f);
    EXPECT_TRUE(ConsoleHas("Swipe in Direction: Up"));
}

TEST_F(SwipeTest, ASceneLoadClearsTheSwipeListenersOfTheSceneBefore) {
    Load();
    Load();  // the same scene again: only the new logger and listener hear a swipe
    Drag({100, 400}, {{60, 0}});
    // A count of 2 would mean that the first scene's logger was still listening, and a stale test
    // listener would likewise store the same swipe twice.
    EXPECT_EQ(ConsoleCount("Swipe in Direction: Right"), 1);
    EXPECT_EQ(swipes.size(), 1u);
}

}  // namespace
