/*
 * Checks a run along a track from the first touch to the result view, on small scenes built in
 * JSON and then on the shipped levels. The builder functions describe the runner, its pickups, the
 * track and the finish; the fixtures load them and drive the run with queued input, or call the
 * runner's trigger handler directly. Touch targets come from projecting ground points through the
 * scene's own camera, so a scene must be loaded before a test can aim. Expected positions are
 * worked out from the runner's speeds at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/colorstack/ColorStackLevel.h"
#include "game/colorstack/PlayerControllerStackColor.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace colorstack_test {
namespace {

using json = nlohmann::json;
using engine::TouchPhase;
using engine::Vector3;
using testing_support::ExpectNear;
using testing_support::Node;
using testing_support::Vec;

// Goes into the runner's description and into the expected distances alike, so both change
// together. At 60 frames a second it is 0.1 per frame.
constexpr float kSpeed = 6;
const Vector3 kStackPoint{0, 1, -0.5f};  // from the runner
// The runner starts at z = 0, so the camera begins 8 behind it, the distance the camera test
// expects to be kept.
const Vector3 kCameraStart{1, 6, -8};

// Replaces the node's whole transform, so a rotation set on the node before is lost. Without a
// scale the node gets (1, 1, 1).
json At(json node, const Vector3& position, const Vector3& scale = {1, 1, 1}) {
    node["transform"] = {{"position", Vec(position)}, {"scale", Vec(scale)}};
    return node;
}

// The collider is a trigger, so the runner overlaps pickups and the finish and is not stopped by
// them. With gravity off it stays at y = 0.5, which the tests check. Both coloured parts are
// listed in myRends so that a repaint can be checked on more than one renderer.
json Runner(float sideLerpSpeed) {
    return At(
        Node("Runner",
             {{{"type", "Rigidbody"}, {"useGravity", false}, {"freezeRotation", true}},
              {{"type", "BoxCollider"}, {"isTrigger", true}},
              {{"type", "PlayerControllerStackColor"},
               {"myColor", {0.2, 0.4, 1, 1}},
               {"myRends", {"/Runner/Body", "/Runner/Head"}},
               {"forwardSpeed", kSpeed},
               {"sideLerpSpeed", sideLerpSpeed},
               {"stackPosition", "/Runner/StackPoint"}}},
             {Node("Body", {{{"type", "MeshRenderer"}}}),
              Node("Head", {{{"type", "MeshRenderer"}}}), At(Node("StackPoint"), kStackPoint)}),
        {0, 0.5f, 0});
}

// The height becomes the y scale, and that is the amount by which this pickup later raises the
// first one on the stack.
json Pickup(const std::string& name, const Vector3& at, float height, const json& color) {
    json pickup =
        At(Node(name, {{{"type", "MeshRenderer"}},
                       {{"type", "BoxCollider"}, {"isTrigger", true}},
                       {{"type", "Rigidbody"}, {"useGravity", false}},
                       {{"type", "PickupStackColor"}, {"value", 1}, {"pickupColor", color}}}),
           at, {0.8f, height, 0.8f});
    // The runner decides by this tag whether to take the object; the test with another tag
    // overwrites it.
    pickup["tag"] = "Pickup";
    return pickup;
}

// Looking down the track from behind and above; the ground is what the pointer's ray hits.
json Track(float sideLerpSpeed, json extra = json::array()) {
    json camera = {{"name", "Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", Vec(kCameraStart)}, {"rotation", {30, 0, 0}}}},
                   {"components",
                    {{{"type", "Camera"}}, {{"type", "CameraStackColor"}, {"target", "/Runner"}}}}};
    // The ground is 1 tall and centred at y = -0.5, so its top lies at y = 0, the height
    // ScreenOver aims at. It reaches from x = -5 to 5 and from z = -50 to 150, far enough for
    // every run here.
    json objects = {camera,
                    At(Node("Ground", {{{"type", "BoxCollider"}}}), {0, -0.5f, 50}, {10, 1, 200}),
                    Runner(sideLerpSpeed)};
    for (auto& o : extra) objects.push_back(o);
    return {{"objects", objects}};
}

class ColorStackTest : public testing_support::GameFixture {
protected:
    // One frame runs after the load, so the tests begin with a scene that has already been updated
    // once.
    void LoadTrack(float sideLerpSpeed = 6, json extra = json::array()) {
        LoadScene(Track(sideLerpSpeed, std::move(extra)));
        Step();
    }

    game::PlayerControllerStackColor& runner() {
        return Get<game::PlayerControllerStackColor>("/Runner");
    }
    Vector3 RunnerAt() { return PositionOf("/Runner"); }

    // Where on the screen the ground at this x lies, level with the runner.
    engine::Vector2 ScreenOver(float x) {
        auto& camera = Get<engine::Camera>("/Camera");
        // Aims at a point on the ground 2 ahead of the runner's present z. Only its x matters for
        // steering, since the pointer never changes the runner's y or z.
        Vector3 screen = camera.WorldToScreenPoint({x, 0, RunnerAt().z + 2});
        return {screen.x, screen.y};
    }
    void Touch(TouchPhase phase, const engine::Vector2& at) {
        // The event is queued first and then handled by the one frame that follows, so on return
        // the effect of exactly that frame can be checked.
        engine().input.QueueTouch(0, phase, at);
        Step();
    }
};

TEST_F(ColorStackTest, TheFirstTouchStartsTheRunAndSteersInTheSameFrame) {
    LoadTrack(6);
    // Half a second without a touch: the runner has to wait where it is.
    Step(30);
    EXPECT_FALSE(runner().isPlaying);
    ExpectNear(RunnerAt(), {0, 0.5f, 0});

    Touch(TouchPhase::Began, ScreenOver(2));
    EXPECT_TRUE(runner().isPlaying);
    // A tenth of the way to x = 2 (6 per second over a frame of 1/60 s), not yet forward.
    ExpectNear(RunnerAt(), {0.2f, 0.5f, 0}, 1e-3f);
    // The touch frame only steers. The forward velocity is set from the next frame on.
    ExpectNear(Get<engine::Rigidbody>("/Runner").velocity, {0, 0, 0});

    // The finger stays at the same screen point. The camera keeps its x, its height and its
    // distance to the runner, so that point goes on meaning x = 2 as both move forward.
    StepSeconds(1);
    // One second at speed 6 gives 6. The tolerance of 0.18 is just under two frames of running,
    // which leaves room for the late start.
    EXPECT_NEAR(RunnerAt().z, kSpeed * 1, kSpeed * 0.03f);
    // Each frame leaves nine tenths of the gap, so after 60 more frames the 1.8 still missing has
    // shrunk to about 0.003.
    EXPECT_NEAR(RunnerAt().x, 2, 0.05f);
    EXPECT_NEAR(RunnerAt().y, 0.5f, 1e-4f);
}

TEST_F(ColorStackTest, ItFollowsThePointerOnlyWhileTheScreenIsHeldAndRunsOnAfter) {
    LoadTrack(6);
    Touch(TouchPhase::Began, ScreenOver(0));
    Touch(TouchPhase::Moved, ScreenOver(-2));
    float x = RunnerAt().x;
    EXPECT_LT(x, 0);
    // The frame in which the finger lifts must not steer any more, although the event still
    // carries a position at x = -2.
    Touch(TouchPhase::Ended, ScreenOver(-2));
    EXPECT_FLOAT_EQ(RunnerAt().x, x);

    float z = RunnerAt().z;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(RunnerAt().x, x);
    // Half a second adds 3 to z, give or take three frames of running.
    EXPECT_NEAR(RunnerAt().z, z + kSpeed * 0.5f, kSpeed * 0.05f);
    EXPECT_TRUE(runner().isPlaying);  // it never goes back to waiting
}

TEST_F(ColorStackTest, TheMouseHeldDownSteersAsATouchDoes) {
    // At 1000 per second one frame is worth more than the whole way, so the runner lands on the
    // pointer's x at once and one step is enough to check it.
    LoadTrack(1000);
    engine().input.QueueMouseMove(ScreenOver(-1.5f));
    Step();
    // Moving the mouse with no button down neither starts the run nor steers.
    EXPECT_FALSE(runner().isPlaying);
    engine().input.QueueMouseButton(0, true);
    Step();
    EXPECT_TRUE(runner().isPlaying);
    EXPECT_NEAR(RunnerAt().x, -1.5f, 1e-3f);
}

// One touch frame, beginning at x = 0 with the pointer over x = 3, or on a spot whose ray misses
// the ground. The share of the way covered is sideLerpSpeed / 60, at most 1: a speed of 6 gives
// 0.1 of 3, which is 0.3.
struct SidewaysCase {
    const char* name;
    float sideLerpSpeed;
    bool pointAtSky;
    float expectedX;
};

class SidewaysStep : public ColorStackTest, public testing::WithParamInterface<SidewaysCase> {};

TEST_P(SidewaysStep, MovesOnlyXByItsShareOfTheWayToThePointer) {
    const SidewaysCase& c = GetParam();
    LoadTrack(c.sideLerpSpeed);
    // The fixed point is high on the screen, where the ray from the downward-tilted camera meets
    // no collider.
    engine::Vector2 at = c.pointAtSky ? engine::Vector2(270, 950) : ScreenOver(3);
    Touch(TouchPhase::Began, at);
    EXPECT_NEAR(RunnerAt().x, c.expectedX, 1e-3f);
    EXPECT_NEAR(RunnerAt().y, 0.5f, 1e-5f);
    // Forward motion starts only in the frame after the touch, so z must still be 0.
    EXPECT_NEAR(RunnerAt().z, 0, 1e-5f);
}

// The speed of 500 shows the cap: 500 / 60 is about 8.3, and without a limit the runner would be
// thrown to x = 25 and not stop at 3. The last row uses the same speed, so any steering at all
// would show.
INSTANTIATE_TEST_SUITE_P(
    Table, SidewaysStep,
    testing::Values(SidewaysCase{"Tenth", 6, false, 0.3f},
                    // At least the whole way in one frame: straight onto the pointer's x.
                    SidewaysCase{"ExactlyOneFrame", 60, false, 3},
                    SidewaysCase{"Snaps", 500, false, 3},
                    // A ray that hits nothing leaves x where it is.
                    SidewaysCase{"RayHitsNothing", 500, true, 0}),
    testing_support::CaseName());

TEST_F(ColorStackTest, RunningReplacesTheWholeVelocity) {
    LoadTrack();
    Touch(TouchPhase::Began, ScreenOver(0));
    // A push sideways and upwards, put in once the run is on. The next frame writes all three
    // components, so neither the 1 nor the 3 is left; setting z alone would keep both.
    Get<engine::Rigidbody>("/Runner").velocity = {1, 3, 0};
    Step();
    ExpectNear(Get<engine::Rigidbody>("/Runner").velocity, {0, 0, kSpeed});
}

TEST_F(ColorStackTest, ColoursComeFromTheSceneAndSetColorRepaintsTheRunner) {
    // The pickup is 30 ahead and the run never starts here, so it keeps its own colour and is not
    // taken.
    LoadTrack(6, {Pickup("Red", {0, 0.5f, 30}, 0.2f, {1, 0, 0, 1})});
    EXPECT_EQ(Get<engine::MeshRenderer>("/Runner/Body").color, engine::Color(0.2f, 0.4f, 1, 1));
    EXPECT_EQ(Get<engine::MeshRenderer>("/Runner/Head").color, engine::Color(0.2f, 0.4f, 1, 1));
    EXPECT_EQ(Get<engine::MeshRenderer>("/Red").color, engine::Color(1, 0, 0, 1));

    // One call has to change the stored colour and the renderers together.
    runner().SetColor({0, 1, 0, 1});
    EXPECT_EQ(runner().myColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Get<engine::MeshRenderer>("/Runner/Head").color, engine::Color(0, 1, 0, 1));
}

// Pickups of 0.2, 0.3 and 0.4 high: the first rises by each later one's height, the later
// ones all take the stack point.
TEST_F(ColorStackTest, EachNewPickupTakesTheStackPointAndRaisesOnlyTheFirst) {
    // The pickups stand far to the side and 10 apart, so the physics touches none of them and only
    // the direct calls below take them, in a known order.
    LoadTrack(6, {Pickup("First", {30, 0.5f, 0}, 0.2f, {1, 0, 0, 1}),
                  Pickup("Second", {40, 0.5f, 0}, 0.3f, {0, 1, 0, 1}),
                  Pickup("Third", {50, 0.5f, 0}, 0.4f, {1, 1, 0, 1})});
    // The run has not started, so the runner stands still and this point holds for the whole test.
    const Vector3 stackPoint = RunnerAt() + kStackPoint;
    // Looks the pickup up as a root object. Once taken it hangs under the stack point and has
    // another path, so each name can be taken only once this way.
    auto take = [&](const std::string& name) {
        runner().OnTriggerEnter(Get<engine::BoxCollider>("/" + name));
    };

    // Kept before the first take, because "/First" no longer leads to the object afterwards.
    engine::SceneObject& first = Object("/First");
    take("First");
    EXPECT_EQ(runner().parentPickup.Get(), &first);
    ExpectNear(PositionOf("/Runner/StackPoint/First"), stackPoint);
    take("Second");
    // It rises by 0.3, the height of the one just taken; its own 0.2 plays no part.
    ExpectNear(PositionOf("/Runner/StackPoint/First"), stackPoint + Vector3(0, 0.3f, 0));
    ExpectNear(PositionOf("/Runner/StackPoint/Second"), stackPoint);
    take("Third");
    // 0.3 from the second and 0.4 from the third make 0.7, while the second stays where it was.
    ExpectNear(PositionOf("/Runner/StackPoint/First"), stackPoint + Vector3(0, 0.7f, 0));
    ExpectNear(PositionOf("/Runner/StackPoint/Second"), stackPoint);
    ExpectNear(PositionOf("/Runner/StackPoint/Third"), stackPoint);

    for (const char* name : {"First", "Second", "Third"}) {
        std::string path = std::string("/Runner/StackPoint/") + name;
        // A stacked pickup is carried by its parent, so the physics must not move it, and with its
        // collider off it cannot set off another trigger.
        EXPECT_TRUE(Get<engine::Rigidbody>(path).isKinematic) << name;
        EXPECT_FALSE(Get<engine::BoxCollider>(path).enabled()) << name;
    }
    EXPECT_EQ(ConsoleCount("Pickup"), 3);
}

TEST_F(ColorStackTest, AVolumeWithAnotherTagIsOnlyLogged) {
    json rock = Pickup("Rock", {30, 0.5f, 0}, 0.2f, {1, 0, 0, 1});
    rock["tag"] = "Obstacle";
    LoadTrack(6, {rock});
    runner().OnTriggerEnter(Get<engine::BoxCollider>("/Rock"));
    // The tag of whatever was entered is logged, wanted or not; the checks below show that nothing
    // else happens to the object.
    EXPECT_TRUE(ConsoleHas("Obstacle"));
    EXPECT_FALSE(runner().parentPickup);
    EXPECT_EQ(Object("/Runner/StackPoint").transform().childCount(), 0);
    EXPECT_TRUE(Get<engine::BoxCollider>("/Rock").enabled());
    EXPECT_FALSE(Get<engine::Rigidbody>("/Rock").isKinematic);
}

// Through the physics: running through a row of pickups gathers each of them once.
TEST_F(ColorStackTest, RunningThroughPickupsStacksEveryOneOfThem) {
    json pickups = json::array();
    // They stand at z = 4, 6, 8 and 10. At speed 6 the runner covers about 15 in the 2.5 s below,
    // so it passes all four.
    for (int i = 0; i < 4; ++i)
        pickups.push_back(Pickup("P" + std::to_string(i), {0, 0.5f, 4.0f + 2.0f * i}, 0.25f,
                                 {i * 0.25, 0, 1, 1}));
    LoadTrack(6, pickups);
    Touch(TouchPhase::Began, ScreenOver(0));
    StepSeconds(2.5f);
    EXPECT_EQ(Object("/Runner/StackPoint").transform().childCount(), 4);
    // A second trigger from the same pickup would show up as a fifth line, even if the stack still
    // held four.
    EXPECT_EQ(ConsoleCount("Pickup"), 4);
    // Three later pickups have raised the first by their heights.
    ExpectNear(PositionOf("/Runner/StackPoint/P0"),
               PositionOf("/Runner/StackPoint") + Vector3(0, 0.75f, 0), 1e-3f);
}

TEST_F(ColorStackTest, TheCameraKeepsItsXAndYAndItsDistanceBehind) {
    // With this speed the runner jumps to x = 2.5 at once, so a camera that followed sideways
    // would leave its x of 1.
    LoadTrack(1000);
    Touch(TouchPhase::Began, ScreenOver(2.5f));
    StepSeconds(1.5f);
    // 1.5 s at speed 6 is about 9. Requiring more than 8 makes sure the camera had a real distance
    // to follow before its place is compared.
    ASSERT_GT(RunnerAt().z, 8);
    ExpectNear(PositionOf("/Camera"), {kCameraStart.x, kCameraStart.y, RunnerAt().z - 8});
}

// The mode around the run: a finish, a result view, the level number, a hint and restarts.
json LevelPieces() {
    json result = Node("ResultView", json::array(),
                       {Node("StackText", {{{"type", "RectTransform"}}, {{"type", "TextLabel"}}})});
    // Hidden from the start, so finding it active later proves that the finish opened it.
    result["active"] = false;
    json canvas =
        Node("Canvas", {{{"type", "Canvas"}}},
             {result, Node("LevelText", {{{"type", "RectTransform"}}, {{"type", "TextLabel"}}}),
              Node("Hint", {{{"type", "RectTransform"}}, {{"type", "TextLabel"}}})});
    // The finish is 10 wide, as wide as the ground, so the runner cannot pass beside it. It is 1
    // deep and centred at z = 5, so its near face is at 4.5.
    json finish = At(Node("Finish", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                     {{"type", "ColorStackFinish"},
                                      {"resultView", "/Canvas/ResultView"},
                                      {"stackText", "/Canvas/ResultView/StackText"}}}),
                     {0, 0.5f, 5}, {10, 2, 1});
    json level = Node("Level", {{{"type", "ColorStackLevel"},
                                 {"runner", "/Runner"},
                                 {"startHint", "/Canvas/Hint"},
                                 {"levelText", "/Canvas/LevelText"}}});
    // Both pickups stand before the finish, at z = 2 and 3, so two are on the stack when the
    // result is counted.
    return {canvas, finish, level, Pickup("A", {0, 0.5f, 2}, 0.2f, {1, 0, 0, 1}),
            Pickup("B", {0, 0.5f, 3}, 0.2f, {0, 1, 0, 1})};
}

class ColorStackLevelTest : public ColorStackTest {
protected:
    // Puts the same scene into the build list several times. The copies differ only in their build
    // index, so the level number shown can come from nowhere else.
    void LoadLevels(int levels) {
        LoadScenes(std::vector<json>(static_cast<size_t>(levels), Track(6, LevelPieces())));
        Step();
    }
    std::string Text(const std::string& path) { return Get<engine::TextLabel>(path).text; }
};

TEST_F(ColorStackLevelTest, TheFinishStopsTheRunnerForGoodAndShowsItsStack) {
    LoadLevels(1);
    EXPECT_EQ(Text("/Canvas/LevelText"), "LEVEL 1");
    EXPECT_TRUE(Object("/Canvas/Hint").activeSelf());
    Touch(TouchPhase::Began, ScreenOver(0));
    EXPECT_FALSE(Object("/Canvas/Hint").activeSelf());
    EXPECT_FALSE(Object("/Canvas/ResultView").activeSelf());

    // At speed 6 this is time enough for 9 units, well past the finish, so a runner that failed to
    // stop would be far beyond it.
    StepSeconds(1.5f);
    EXPECT_TRUE(Object("/Canvas/ResultView").activeSelf());
    EXPECT_EQ(Text("/Canvas/ResultView/StackText"), "2");
    EXPECT_TRUE(ConsoleHas("Finish: 2 pickups stacked"));
    EXPECT_FALSE(runner().enabled());

    // Still held and dragged, it stays where it stopped.
    Vector3 stopped = RunnerAt();
    // The finger was never lifted, so this drag would steer to x = 3 and the run would go on if
    // the runner were still active.
    Touch(TouchPhase::Moved, ScreenOver(3));
    StepSeconds(1);
    ExpectNear(RunnerAt(), stopped, 1e-3f);
    // The runner comes to rest around the finish, and a full second there must not count it again.
    EXPECT_EQ(ConsoleCount("Finish: 2 pickups stacked"), 1);
}

TEST_F(ColorStackLevelTest, RRestartsTheLevelAndNextGoesRoundTheBuildList) {
    LoadLevels(2);
    engine().input.QueueKey("R", true);
    Step(2);
    EXPECT_EQ(engine().scenes.ActiveBuildIndex(), 0);
    EXPECT_EQ(Transcript("scene").size(), 2u);  // the first load and the reload

    // From index 0 to 1. The call further down starts at the last index and has to come round to
    // 0.
    Get<game::ColorStackLevel>("/Level").NextLevel();
    Step();
    EXPECT_EQ(engine().scenes.ActiveBuildIndex(), 1);
    // The index is already right after one frame; the label is read a frame later, when the new
    // level has had time to write it.
    Step();
    EXPECT_EQ(Text("/Canvas/LevelText"), "LEVEL 2");
    // Looked up again because the level object found before belonged to the scene that has been
    // replaced.
    Get<game::ColorStackLevel>("/Level").NextLevel();
    Step();
    EXPECT_EQ(engine().scenes.ActiveBuildIndex(), 0);
}

// The shipped levels, seen through their own camera, which follows the runner only along the
// track.
class ShippedColorStackView : public testing_support::GameFixture,
                              public testing::WithParamInterface<int> {
protected:
    // The parameter is the build index of the level, counted from 0. One frame runs so that the
    // camera has been updated before anything is projected through it.
    void SetUp() override {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "colorstack", GetParam());
        Step();
    }
    engine::Camera& camera() { return *engine::FindMainCamera(scene()); }

    // The corners of the box round the object's shape (a capsule is 2 tall, the rest 1) as
    // the camera shows them.
    std::vector<Vector3> CornersOnScreen(const engine::SceneObject& object) {
        const engine::Transform& t = object.transform();
        // The object must have a MeshRenderer, as its shape gives the height in local units.
        float halfHeight =
            object.GetComponent<engine::MeshRenderer>()->shape == engine::MeshShape::Capsule ? 1
                                                                                             : 0.5f;
        std::vector<Vector3> corners;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-halfHeight, halfHeight})
                for (float z : {-0.5f, 0.5f})
                    corners.push_back(camera().WorldToScreenPoint(t.TransformPoint({x, y, z})));
        return corners;
    }

    // Every corner lies on the screen, in front of the camera.
    void ExpectOnScreen(const engine::SceneObject& object) {
        for (const Vector3& screen : CornersOnScreen(object)) {
            // The z of a screen point is its distance in front of the camera. A point behind the
            // camera could still give an x and y within the screen, so the depth is checked as
            // well.
            EXPECT_GT(screen.z, camera().nearClipPlane) << object.name;
            EXPECT_GE(screen.x, 0) << object.name;
            EXPECT_LE(screen.x, engine().screen.width) << object.name;
            EXPECT_GE(screen.y, 0) << object.name;
            EXPECT_LE(screen.y, engine().screen.height) << object.name;
        }
    }

    // The middle of `top` stands over `below` on the screen, within its width.
    void ExpectOver(const engine::SceneObject& top, const engine::SceneObject& below) {
        float middle = camera().WorldToScreenPoint(top.transform().position()).x;
        std::vector<Vector3> corners = CornersOnScreen(below);
        // Only x is compared, so this says nothing about which of the two is higher. The outermost
        // corners give the width the lower object takes up on the screen.
        auto [left, right] =
            std::minmax_element(corners.begin(), corners.end(),
                                [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
        EXPECT_GE(middle, left->x) << top.name << " over " << below.name;
        EXPECT_LE(middle, right->x) << top.name << " over " << below.name;
    }
};

// Held over either edge of the track, the runner goes as far as the track goes and is still
// wholly in sight.
TEST_P(ShippedColorStackView, TheRunnerAtTheTracksEdgeStaysInView) {
    // The track's mesh is 1 wide before scaling, so half the x scale is the distance from the
    // middle to the edge.
    const float edge = Object("/Track").transform().localScale().x / 2;
    for (float side : {-1.0f, 1.0f}) {
        Vector3 ahead = PositionOf("/Runner") + Vector3(0, 0, 2);
        // Aims 0.01 inside the edge, so that the ray still meets the track and does not slip past
        // it.
        Vector3 over = camera().WorldToScreenPoint({side * (edge - 0.01f), 0, ahead.z});
        // The left side begins the touch and the right side drags the same finger across, so the
        // second pass takes the runner over the full width.
        engine().input.QueueTouch(0, side < 0 ? TouchPhase::Began : TouchPhase::Moved,
                                  {over.x, over.y});
        // Long enough for the gradual steering to settle; the 0.05 allowed below covers the 0.01
        // of the aim and what is left of the gap.
        StepSeconds(1.5f);
        EXPECT_NEAR(PositionOf("/Runner").x, side * edge, 0.05f);
        ExpectOnScreen(Object("/Runner/Body"));
        ExpectOnScreen(Object("/Runner/Head"));
    }
}

// In each pickup's lane, the runner and the pickup it has just put on its back are in sight,
// and the first pickup, on top of the stack, stands over the runner, not out to its side.
TEST_P(ShippedColorStackView, TheRunnerTakingEachPickupInItsLaneStaysInViewWithIt) {
    std::vector<engine::SceneObject*> pickups = scene().FindAllWithTag("Pickup");
    ASSERT_FALSE(pickups.empty());
    int taken = 0;
    for (engine::SceneObject* pickup : pickups) {
        Vector3 at = pickup->transform().position();
        // Sets the runner down right on the pickup without starting the run, so each lane is
        // tested whatever the steering does.
        Object("/Runner").transform().SetPosition({at.x, 0, at.z});
        StepSeconds(0.05f);  // the physics has it touch the pickup; the camera comes level
        // The checks after this make sense only for a pickup that has been taken, so the test
        // stops here if it was not.
        ASSERT_EQ(pickup->transform().parent(), &Object("/Runner/StackPoint").transform());
        EXPECT_EQ(ConsoleCount("Pickup"), ++taken);  // once
        ExpectOnScreen(Object("/Runner/Body"));
        ExpectOnScreen(Object("/Runner/Head"));
        ExpectOnScreen(*pickup);
        // The first pickup is raised by each later one, so it marks the top of the growing stack,
        // and the last round tests the tallest.
        ExpectOnScreen(*pickups.front());
        ExpectOver(*pickups.front(), Object("/Runner/Body"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedColorStackView, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             // Test names count from 1, so build index 0 is reported as Level1.
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace colorstack_test
