/*
 * Covers three kinds of breakable object: walls worn down by a saw, vases shattered by an impact
 * or a tap, and a gate broken by a mission's completion. Most tests build a runner level from JSON
 * and call the collision handlers directly with hand-made contacts, which makes the number of
 * contact steps exact; a few let the physics produce the contacts. Walls draw on one static pool
 * of hit points, so the order in which they are ground matters within a test. Results are read
 * from the console, the mission counters, the sound counts and the broken versions found among the
 * scene's roots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/PointerRouter.h"
#include "game/level/Destructable.h"
#include "game/level/Destructible.h"
#include "game/level/DestructibleWall.h"
#include "game/level/TriggerScene.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"

namespace level_test {
namespace {

using engine::Vector3;
using runner_test::Node;
using runner_test::Vec;
using testing_support::ExpectNear;

// Takes the node by value and returns it, so the builders below can be nested; it replaces the
// whole transform, not single fields of it.
json Placed(json node, const Vector3& position, const Vector3& rotation = {0, 0, 0},
            const Vector3& scale = {1, 1, 1}) {
    node["transform"] = {
        {"position", Vec(position)}, {"rotation", Vec(rotation)}, {"scale", Vec(scale)}};
    return node;
}

json Tagged(json node, const std::string& tag) {
    node["tag"] = tag;
    return node;
}

json Solid(const Vector3& size = {1, 1, 1}) {
    return {{"type", "BoxCollider"}, {"size", Vec(size)}};
}

json Body(bool gravity = true) {
    return {{"type", "Rigidbody"}, {"useGravity", gravity}};
}

// The component order matters: DestructibleWall is at index 3, and the test without a broken
// version erases a field there by that index. The turn of 90 degrees about y lets a test see that
// the broken version takes over the rotation. Gravity is off, so the wall hangs where it is placed
// without a floor.
json Wall(const std::string& name, const Vector3& at, const std::string& tag = "Untagged",
          const std::string& broken = "WallBroken") {
    return Tagged(Placed(Node(name, {{{"type", "MeshRenderer"}},
                                     Solid(),
                                     Body(false),
                                     {{"type", "DestructibleWall"}, {"pfWallBroken", broken}}}),
                         at, {0, 90, 0}),
                  tag);
}

// The tag "PlayerSaw" sets it apart from other bodies: the test with an untagged rock shows that
// contact without it does no damage.
json Saw(const Vector3& at) {
    return Tagged(
        Placed(Node("Saw", {Solid({0.2f, 1, 1}), {{"type", "Rigidbody"}, {"isKinematic", true}}}),
               at),
        "PlayerSaw");
}

// Three bricks, each a body of its own.
json BrokenWall() {
    json bricks = json::array();
    for (int i = 0; i < 3; ++i)
        bricks.push_back(Placed(Node("Brick" + std::to_string(i), {Solid({1, 0.3f, 0.3f}), Body()}),
                                {0, 0.4f * static_cast<float>(i), 0}));
    return Node("WallBroken", json::array(), bricks);
}

// Extends the runner's own templates, since the level is a complete runner scene. The names must
// match the pfWallBroken and destroyedVersion strings used by the builders.
std::vector<std::pair<std::string, json>> Templates() {
    auto templates = runner_test::RunnerTemplates();
    templates.push_back({"WallBroken", BrokenWall()});
    templates.push_back({"Shards", Node("Shards", {Body(), Solid({0.2f, 0.2f, 0.2f})})});
    return templates;
}

// A runner level whose missions 1 (walls) and 4 (trees) count two tasks each; mission 1's
// completion breaks the gate.
json Gate() {
    return Placed(Node("Gate", {Solid({4, 3, 0.5f}),
                                {{"type", "Destructible"}, {"destroyedVersion", "WallBroken"}}}),
                  {0, 1.5f, 60});
}

// The manager is reached as the first component of the first object, so this depends on the order
// RunnerScene emits. Every list is indexed by mission number, which is why missions 1 and 4 take
// five entries. The gate's call sits at index 1 of OnMissionComplete, so completing mission 4
// would leave the gate alone.
json Level(json extra) {
    extra.push_back(Gate());
    json scene = runner_test::RunnerScene({}, std::move(extra));
    json& manager = scene["objects"][0]["components"][0];
    manager["remainingTasks"] = {0, 2, 0, 0, 2};
    manager["totalTasks"] = {0, 2, 0, 0, 2};
    manager["clearedTasks"] = {0, 0, 0, 0, 0};
    manager["OnMissionComplete"] = {
        json::array(),
        {{{"target", "/Gate"}, {"component", "Destructible"}, {"method", "DestructWall"}}},
        json::array(),
        json::array(),
        json::array()};
    return scene;
}

class DestructiblesTest : public runner_test::RunnerFixture {
protected:
    // The hit points are one pool for the whole process; each test starts it full.
    void SetUp() override { game::DestructibleWall::remainingHp = 400; }

    void LoadLevel(json extra) {
        LoadScenes({Level(std::move(extra))}, Templates());
        Step();
    }

    int Cleared(int mission) {
        return game::GameManager::instance->clearedTasks.at(static_cast<size_t>(mission));
    }
    // Fills in just the other object and the relative velocity. The object must already be in the
    // scene, because the collision keeps a pointer to it.
    engine::Collision ContactWith(const std::string& path, const Vector3& relativeVelocity = {}) {
        engine::Collision collision;
        collision.gameObject = &Object(path);
        collision.relativeVelocity = relativeVelocity;
        return collision;
    }
    // One physics step of the saw grinding the wall: the first is the contact's start.
    void Grind(const std::string& wall, int steps) {
        auto& destructible = Get<game::DestructibleWall>(wall);
        engine::Collision saw = ContactWith("/Saw");
        for (int i = 0; i < steps; ++i) {
            if (i == 0)
                destructible.OnCollisionEnter(saw);
            else
                destructible.OnCollisionStay(saw);
        }
    }
    // Counts praise texts through the line that is logged for each.
    int Feedbacks() { return ConsoleCount("ShowFeedbackTextGeneric called"); }
};

TEST_F(DestructiblesTest, TheSawWearsAWallDownInFourStepsAndTheFifthBreaksIt) {
    LoadLevel({Wall("Wall", {20, 1, 0}), Saw({30, 1, 0})});
    // Four steps take the pool from 400 to 0, 100 a step, and the step that starts the contact
    // counts as one of them. The sound belongs to that first step alone, hence one play against
    // four feedbacks.
    Grind("/Wall", 4);
    EXPECT_EQ(game::DestructibleWall::remainingHp, 0);
    EXPECT_EQ(Feedbacks(), 4);
    EXPECT_EQ(ConsoleCount("PlayerSaw collided with wall"), 4);
    EXPECT_EQ(ConsoleCount("Play SFX Desturtion/Saw"), 1);
    EXPECT_EQ(SfxPlays(3), 1);
    // An empty pool does not break the wall by itself. The break happens on the next contact step,
    // which finds nothing left, so zeroHp and the mission counter are still untouched here.
    EXPECT_FALSE(Get<game::DestructibleWall>("/Wall").zeroHp);
    EXPECT_EQ(Cleared(1), 0);

    auto& wall = Get<game::DestructibleWall>("/Wall");
    // Called directly and not through Grind, which would open a new contact and play the sound a
    // second time.
    wall.OnCollisionStay(ContactWith("/Saw"));
    EXPECT_TRUE(wall.zeroHp);
    EXPECT_TRUE(ConsoleHas("Destroyed!"));
    EXPECT_EQ(Cleared(1), 1);
    EXPECT_TRUE(ConsoleHas("Wall object collided with: Saw Player State: WALKING"));
    EXPECT_EQ(Feedbacks(), 4);  // the breaking step floats no praise

    // A later step in the same frame finds it broken already.
    wall.OnCollisionStay(ContactWith("/Saw"));
    EXPECT_EQ(Cleared(1), 1);
    // Counted before the frame ends, while the old wall may still receive contacts; a second copy
    // here would mean that the break ran twice.
    EXPECT_EQ(RootsNamed("WallBroken").size(), 1u);

    Step();
    EXPECT_EQ(scene().FindPath("/Wall"), nullptr);
    engine::SceneObject& broken = *RootsNamed("WallBroken").front();
    // The wall's own place and 90 degree turn, handed on to the broken version.
    ExpectNear(broken.transform().position(), {20, 1, 0});
    ExpectNear(broken.transform().eulerAngles(), {0, 90, 0}, 1e-3f);
    // Its pieces are bodies of their own and fall.
    float before = broken.transform().GetChild(0).position().y;
    // No floor lies under the wall at x = 20, so the lowest brick drops freely and must have gone
    // down by more than 0.5.
    StepSeconds(0.5f);
    for (engine::Transform* brick : broken.transform().children()) {
        EXPECT_NE(brick->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    }
    EXPECT_LT(broken.transform().GetChild(0).position().y, before - 0.5f);
}

TEST_F(DestructiblesTest, OnceOneWallHasBrokenTheNextBreaksAtItsFirstStepAndATreeReportsFour) {
    LoadLevel({Wall("Wall", {20, 1, 0}), Wall("Tree", {40, 1, 0}, "Tree"), Saw({30, 1, 0})});
    // Four steps empty the pool and the fifth breaks the wall. Nothing refills the pool, so the
    // tree starts with none left.
    Grind("/Wall", 5);
    ASSERT_EQ(Cleared(1), 1);
    Step();
    // A single OnCollisionEnter is enough, which shows that the start of a contact can break a
    // wall as well as wear it. The "Tree" tag sends the credit to mission 4, and the count of
    // mission 1 stays at 1.
    Grind("/Tree", 1);
    EXPECT_EQ(Cleared(4), 1);
    EXPECT_EQ(Cleared(1), 1);
    EXPECT_TRUE(ConsoleHas("Tree object collided with: Saw Player State: WALKING"));
    EXPECT_EQ(Feedbacks(), 4);
    EXPECT_EQ(SfxPlays(3), 2);  // one grinding sound per wall
}

TEST_F(DestructiblesTest, OnlyTheSawWearsAWall) {
    LoadLevel({Wall("Wall", {20, 1, 0}), Placed(Node("Rock", {Solid()}), {30, 1, 0})});
    auto& wall = Get<game::DestructibleWall>("/Wall");
    // Both handlers are tried, since each of them could wear the wall. Ten further steps would be
    // more than enough to empty the pool if the rock counted.
    wall.OnCollisionEnter(ContactWith("/Rock"));
    for (int i = 0; i < 10; ++i) wall.OnCollisionStay(ContactWith("/Rock"));
    EXPECT_EQ(game::DestructibleWall::remainingHp, 400);
    EXPECT_EQ(SfxPlays(3), 0);
    EXPECT_EQ(ConsoleCount("PlayerSaw collided with wall"), 0);
}

TEST_F(DestructiblesTest, AWallWithoutABrokenVersionStaysAndReportsNothing) {
    json wall = Wall("Wall", {20, 1, 0});
    wall["components"][3].erase("pfWallBroken");
    LoadLevel({wall, Saw({30, 1, 0})});
    // Emptying the pool first makes the very first contact step a breaking one, so the missing
    // template is reached at once. The exception has to come before the credit and the log line,
    // as the checks below require.
    game::DestructibleWall::remainingHp = 0;
    EXPECT_THROW(Grind("/Wall", 1), engine::MissingReferenceError);
    Step();
    EXPECT_NE(scene().FindPath("/Wall"), nullptr);
    EXPECT_EQ(Cleared(1), 0);
    EXPECT_FALSE(ConsoleHas("Destroyed!"));
}

// Through the physics: a kinematic saw driven into a wall, as the runner drives its saw.
TEST_F(DestructiblesTest, ASawDrivenIntoAWallBreaksItAtTheFifthPhysicsStepOfContact) {
    LoadLevel({Wall("Wall", {0, 1, 20}), Saw({0, 1, 18})});
    engine::SceneObject& saw = Object("/Saw");
    int steps = 0;
    // The saw's leading face starts at z = 18.5 and the wall's near face is at 19.5, so the first
    // ten or so steps only close the gap. The limit of 200 steps keeps a wall that never breaks
    // from hanging the test.
    while (scene().FindPath("/Wall") && steps < 200) {
        saw.transform().Translate({0, 0, 0.1f});
        StepPhysics();
        ++steps;
    }
    ASSERT_EQ(scene().FindPath("/Wall"), nullptr);
    // Five contacts but four praise texts: the breaking step logs its contact and shows no
    // feedback.
    EXPECT_EQ(ConsoleCount("PlayerSaw collided with wall"), 5);
    EXPECT_EQ(Feedbacks(), 4);
    EXPECT_EQ(Cleared(1), 1);
}

// Destructable is at index 4, where the test without a broken version erases its field. The 45
// degree turn makes a copied rotation visible, and the AudioSource lets tests count whether the
// breaking sound was played.
json Vase(const std::string& name, const Vector3& at, const std::string& broken = "Shards") {
    return Placed(Node(name, {{{"type", "MeshRenderer"}},
                              Solid({0.5f, 0.5f, 0.5f}),
                              Body(),
                              {{"type", "AudioSource"}, {"clip", "smash"}, {"clipLength", 0.5}},
                              {{"type", "Destructable"}, {"destroyedVersion", broken}}}),
                  at, {0, 45, 0});
}

struct ImpactCase {
    const char* name;
    Vector3 relativeVelocity;
    bool breaks;
};

class ImpactThreshold : public DestructiblesTest, public testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactThreshold, OnlyAnImpactFasterThanTwoBreaksIt) {
    const ImpactCase& c = GetParam();
    // Placed at x = 50, clear of the runner's own track objects near the origin, and struck by
    // hand, so the given velocity is the one that decides.
    LoadLevel({Vase("Vase", {50, 1, 0}), Node("Rock")});
    Get<game::Destructable>("/Vase").OnCollisionEnter(ContactWith("/Rock", c.relativeVelocity));
    Step();
    EXPECT_EQ(scene().FindPath("/Vase") == nullptr, c.breaks);
    EXPECT_EQ(RootsNamed("Shards").size(), c.breaks ? 1u : 0u);
}

// The speeds are 1.5, 2, 2.01 and 5. "ExactlyTwo" is the length of (0, -1.2, 1.6), the root of
// 1.44 + 2.56, and must not break the vase, so the comparison is strict. Directions vary because
// the length counts, not one axis or its sign.
INSTANTIATE_TEST_SUITE_P(Table, ImpactThreshold,
                         testing::Values(ImpactCase{"Slow", {0, -1.5f, 0}, false},
                                         ImpactCase{"ExactlyTwo", {0, -1.2f, 1.6f}, false},
                                         ImpactCase{"JustOverTwo", {0, 0, -2.01f}, true},
                                         ImpactCase{"Hard", {3, -4, 0}, true}),
                         testing_support::CaseName());

TEST_F(DestructiblesTest, AHardImpactLogsPlaysItsSoundAndLeavesTheBrokenVersionInPlace) {
    LoadLevel({Vase("Vase", {50, 1, 0}), Node("Rock")});
    Get<game::Destructable>("/Vase").OnCollisionEnter(ContactWith("/Rock", {3, -4, 0}));
    // The velocity (3, -4, 0) has length 5.
    EXPECT_TRUE(ConsoleHas("Collision velocity Magnitude:5"));
    EXPECT_EQ(PlayCount("/Vase"), 1);
    ASSERT_EQ(RootsNamed("Shards").size(), 1u);
    engine::SceneObject& shards = *RootsNamed("Shards").front();
    // No frame has run since the hit, so the vase can still be looked up for its position and
    // sound count, and the shards have not yet moved.
    ExpectNear(shards.transform().position(), PositionOf("/Vase"));
    ExpectNear(shards.transform().eulerAngles(), {0, 45, 0}, 1e-3f);
    // The shards must be a root: a child of the vase would vanish with it.
    EXPECT_EQ(shards.transform().parent(), nullptr);
}

// Through the physics: dropped onto the ground it breaks; set down on it, it stays.
TEST_F(DestructiblesTest, FallingOntoTheGroundBreaksItAndRestingOnItDoesNot) {
    json ground = Placed(Node("Ground", {Solid({20, 1, 20})}), {50, -0.5f, 0});
    // The ground's top is at y = 0. "Dropped" has its underside at 2.75 and gains speed on the way
    // down, while "Resting" starts with its underside exactly on the ground, so its contact has
    // hardly any speed.
    LoadLevel({ground, Vase("Dropped", {48, 3, 0}), Vase("Resting", {52, 0.25f, 0})});
    StepSeconds(1.5f);
    EXPECT_EQ(scene().FindPath("/Dropped"), nullptr);
    EXPECT_NE(scene().FindPath("/Resting"), nullptr);
    EXPECT_EQ(RootsNamed("Shards").size(), 1u);
    EXPECT_EQ(ConsoleCount("Collision velocity Magnitude:2"), 0);
}

TEST_F(DestructiblesTest, ATapBreaksItWithoutItsSoundAndATapAndAHitInOneFrameBreakItOnce) {
    LoadLevel({Vase("Vase", {0, 5, 0}), Vase("Other", {3, 5, 0}), Node("Rock")});
    engine::PointerRouter taps(engine());
    // Nothing else takes the tap; the camera looks at the vases from 10 in front.
    Object("/Canvas/MainMenuView").SetActive(false);
    Object("/FollowCam").SetActive(false);
    Object("/Camera").transform().SetPosition({0, 5, -10});
    Object("/Camera").transform().SetRotation(engine::IdentityRotation());
    // The tap point is worked out from the camera just placed, so it must come after the camera's
    // move. With identity rotation the camera looks along +z, straight at the vase.
    engine::Vector3 screen =
        engine::RequireMainCamera(scene()).WorldToScreenPoint(PositionOf("/Vase"));
    // The touch begins in one frame and ends in the next, as a real tap would.
    engine().input.QueueTouch(0, engine::TouchPhase::Began, {screen.x, screen.y});
    Step();
    engine().input.QueueTouch(0, engine::TouchPhase::Ended, {screen.x, screen.y});
    Step();
    EXPECT_EQ(scene().FindPath("/Vase"), nullptr);
    EXPECT_EQ(RootsNamed("Shards").size(), 1u);

    auto& other = Get<game::Destructable>("/Other");
    // Both calls land in the same frame, before the vase is removed. The hit's speed of 5 would
    // break it alone, so a total of 2 shards instead of 3 shows that the second call was ignored.
    other.OnPointerDown();
    other.OnCollisionEnter(ContactWith("/Rock", {0, -5, 0}));
    Step();
    EXPECT_EQ(RootsNamed("Shards").size(), 2u);
    EXPECT_EQ(PlayCount("/AudioManager/Sfx3"), 0);
}

TEST_F(DestructiblesTest, WithoutADestroyedVersionItStays) {
    json vase = Vase("Vase", {50, 1, 0});
    vase["components"][4].erase("destroyedVersion");
    LoadLevel({vase});
    // DestructObject is called directly, leaving out the speed check. The failed spawn must come
    // before the removal, or the vase would disappear with nothing in its place.
    EXPECT_THROW(Get<game::Destructable>("/Vase").DestructObject(), engine::MissingReferenceError);
    Step();
    EXPECT_NE(scene().FindPath("/Vase"), nullptr);
}

// The scene wires the gate to mission 1's completion: the second wall down breaks it.
TEST_F(DestructiblesTest, ASceneWiredCallBreaksTheGateIntoItsPieces) {
    LoadLevel({Wall("Wall1", {20, 1, 0}), Wall("Wall2", {40, 1, 0}), Saw({30, 1, 0})});
    // Four steps to empty the shared pool and one to break the wall; the second wall then needs a
    // single step.
    Grind("/Wall1", 5);
    Step();
    // One of two tasks is done, so the gate must still stand. The second wall brings the count to
    // two and completes the mission.
    EXPECT_NE(scene().FindPath("/Gate"), nullptr);
    Grind("/Wall2", 1);
    EXPECT_TRUE(ConsoleHas("Mission 1  Complete"));
    Step();
    EXPECT_EQ(scene().FindPath("/Gate"), nullptr);
    std::vector<engine::SceneObject*> broken = RootsNamed("WallBroken");
    ASSERT_EQ(broken.size(), 3u);  // two walls and the gate
    // The gate uses the same template as the walls and breaks last, so its copy is the last root.
    // Its position tells it from the walls' copies at x = 20 and 40.
    ExpectNear(broken.back()->transform().position(), {0, 1.5f, 60});
}

}  // namespace
}  // namespace level_test
