/*
 * Runs the ray tool in a small level and checks what it does to a grid of named discs, to its
 * mission count and to the object it holds. LoadGrid builds the scene from JSON and starts the
 * dropper beside the grid; MoveOver then puts it above a cell and steps one frame, in which the
 * ray hits and a fill can happen. Results are read back from the tool's public fields, the game
 * manager's counters, the console and the scene objects. A fill replaces the held object, so a
 * test that follows the dropped one must take its reference before moving.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/level/RayTest.h"
#include "game/level/TriggerScene.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"

namespace level_test {
namespace {

using engine::Vector3;
using runner_test::Node;
using runner_test::Vec;
using testing_support::ExpectNear;

constexpr int kMission = 6;
constexpr float kSpacing = 2;
constexpr float kGridX = 100;  // well away from the runner

// Takes the node by value and returns the changed copy, so calls can be nested inside scene
// literals.
json Placed(json node, const Vector3& position, const Vector3& rotation = {0, 0, 0},
            const Vector3& scale = {1, 1, 1}) {
    node["transform"] = {
        {"position", Vec(position)}, {"rotation", Vec(rotation)}, {"scale", Vec(scale)}};
    return node;
}

// Five cells to a row along x, with rows going up z. Index 7 gives column 7 % 5 = 2 and row 7 / 5
// = 1, so it lies at (104, 0, 2); the integer division is what picks the row.
Vector3 CellAt(int index) {
    return {kGridX + kSpacing * static_cast<float>(index % 5), 0,
            kSpacing * static_cast<float>(index / 5)};
}

// Flat discs 0.2 high standing on y = 0, so their tops are at 0.1.
json Grid(const std::vector<std::string>& names) {
    json placeholders = json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        // The collider's height of 2 is scaled by 0.1 to 0.2, centred on y = 0. Scaled to 0.8 wide
        // at a spacing of 2, the discs leave gaps of 1.2, so a ray straight down over one cell
        // cannot touch its neighbour.
        json disc = Placed(Node(names[i], {{{"type", "MeshRenderer"}, {"shape", "cylinder"}},
                                           {{"type", "BoxCollider"}, {"size", {1, 2, 1}}}}),
                           CellAt(static_cast<int>(i)), {0, 0, 0}, {0.8f, 0.1f, 0.8f});
        disc["tag"] = "cylinderph";
        placeholders.push_back(disc);
    }
    return Node("Grid", json::array(), placeholders);
}

// The name of a disc is its grid index, which the tool reads back on a hit, so the names must run
// from 0 in the order CellAt lays them out.
std::vector<std::string> Numbered() {
    std::vector<std::string> names;
    for (int i = 0; i < game::RayTest::kPlaceholders; ++i) names.push_back(std::to_string(i));
    return names;
}

// Looking straight down from `at`; it holds its objects at its own position.
json Dropper(const Vector3& at, json fields = json::object()) {
    json ray = {
        {"type", "RayTest"},           {"reflectObjects", {"HeldCube", "HeldBall", "HeldBar"}},
        {"joystick", "/Canvas/Stick"}, {"spawnTransform", "/Dropper/Spawn"},
        {"lineRenderer", "/Dropper"},  {"missionType", "MISSION6"}};
    // Entries in `fields` replace the defaults above or add to them, as {"objectSpeed", 0.5} does.
    for (auto& [key, value] : fields.items()) ray[key] = value;
    // A turn of 90 degrees about x points the forward axis down at the grid.
    return Placed(Node("Dropper", {ray, {{"type", "LineRenderer"}}}, {Node("Spawn")}), at,
                  {90, 0, 0});
}

// The body starts kinematic so that gravity leaves it alone while it is held. Passing false for
// `body` leaves the Rigidbody out, which is how a fill is made to fail.
json Held(const std::string& name, const std::string& shape, bool body = true) {
    json components = {{{"type", "MeshRenderer"}, {"shape", shape}},
                       {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}};
    if (body) components.push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
    return Node(name, components);
}

// The names must match the dropper's reflectObjects, which refer to these templates.
std::vector<std::pair<std::string, json>> Templates(bool bodies = true) {
    auto templates = runner_test::RunnerTemplates();
    templates.push_back({"HeldCube", Held("HeldCube", "cube", bodies)});
    templates.push_back({"HeldBall", Held("HeldBall", "sphere", bodies)});
    templates.push_back({"HeldBar", Held("HeldBar", "capsule", bodies)});
    return templates;
}

// A runner level whose mission 6 counts the sixteen placeholders, with a joystick on its canvas.
json Level(json extra) {
    json scene = runner_test::RunnerScene({}, std::move(extra));
    // Relies on RunnerScene putting the game manager first, as component 0 of object 0.
    json& manager = scene["objects"][0]["components"][0];
    manager["remainingTasks"] = {0, 0, 0, 0, 0, 0, 16};
    manager["totalTasks"] = {0, 0, 0, 0, 0, 0, 16};
    manager["clearedTasks"] = {0, 0, 0, 0, 0, 0, 0};
    manager["OnMissionComplete"] = json::array();
    // The mission number indexes all these arrays, so they need seven entries for mission 6 to be
    // in range, and each mission gets its own empty event list.
    for (int i = 0; i < 7; ++i) manager["OnMissionComplete"].push_back(json::array());
    for (json& object : scene["objects"])
        if (object["name"] == "Canvas")
            object["children"].push_back(
                Node("Stick", {{{"type", "RectTransform"}}, {{"type", "Joystick"}}}));
    return scene;
}

// The tests append "[row][column] name" to this, so the trailing space matters.
const std::string kHitLine = "=========== Raycast Hit: CylinderPlaceholder =========== ";

class RayToolTest : public runner_test::RunnerFixture {
protected:
    // The closing Step runs one frame before the test body, so the tool already holds an object
    // when the test looks. The tests start it at x = 95, five units left of cell 0, where no disc
    // lies under the ray.
    void LoadGrid(const Vector3& dropperAt, json fields = json::object(),
                  std::vector<std::string> names = Numbered(), bool heldBodies = true) {
        LoadScenes({Level({Grid(names), Dropper(dropperAt, std::move(fields))})},
                   Templates(heldBodies));
        Step();
    }
    game::RayTest& tool() { return Get<game::RayTest>("/Dropper"); }
    engine::Joystick& stick() { return Get<engine::Joystick>("/Canvas/Stick"); }
    int Cleared() { return game::GameManager::instance->clearedTasks.at(kMission); }
    // Right over a cell, `height` above the ground.
    void MoveOver(int index, float height = 3) {
        Object("/Dropper").transform().SetPosition(CellAt(index) + Vector3(0, height, 0));
        Step();
    }
    // Follows the tool's current object, so the result changes after a fill. Inside the fixture
    // this name hides the free function that builds the templates.
    engine::SceneObject& Held() { return *tool().oldSceneObject; }
};

TEST_F(RayToolTest, ItHoldsARandomTemplateAtItsSpawnPoint) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    // Same order as reflectObjects, because `rand` is an index into that list.
    const char* names[] = {"HeldCube", "HeldBall", "HeldBar"};
    EXPECT_EQ(Held().name, names[tool().rand]);
    EXPECT_EQ(Held().transform().parent(), &Object("/Dropper").transform());
    ExpectNear(Held().transform().position(), PositionOf("/Dropper/Spawn"));
    // The held object stays upright in the world although its parent is turned by 90 degrees.
    ExpectNear(Held().transform().eulerAngles(), {0, 0, 0});
    EXPECT_TRUE(Held().RequireComponent<engine::Rigidbody>().isKinematic);
    EXPECT_EQ(Cleared(), 0);
}

TEST_F(RayToolTest, OverAnEmptyPlaceholderItDropsItsObjectAndReportsTheFill) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    // Taken before the move, since the fill makes Held() return the new object.
    engine::SceneObject& dropped = Held();
    MoveOver(7);
    EXPECT_TRUE(ConsoleHas(kHitLine + "[1][2] 7"));  // 7: row 1, column 2
    EXPECT_EQ(tool().x, 1);
    EXPECT_EQ(tool().y, 2);
    ExpectNear(tool().collision, CellAt(7) + Vector3(0, 0.1f, 0), 1e-3f);
    EXPECT_EQ(tool().phs[7], 1);
    EXPECT_TRUE(tool().alignedPh);
    EXPECT_EQ(Cleared(), 1);
    EXPECT_TRUE(ConsoleHas("ShowFeedbackTextGeneric called"));
    EXPECT_EQ(SfxPlays(0), 1);
    EXPECT_EQ(Object("/Grid/7").tag, "red");
    EXPECT_EQ(Get<engine::MeshRenderer>("/Grid/7").color, engine::Color(0, 1, 0, 1));

    // The held object falls free; a new one is held at once.
    EXPECT_EQ(dropped.transform().parent(), nullptr);
    EXPECT_FALSE(dropped.RequireComponent<engine::Rigidbody>().isKinematic);
    EXPECT_NE(&Held(), &dropped);
    EXPECT_EQ(Held().transform().parent(), &Object("/Dropper").transform());
    // Under a gravity of 9.8, 0.3 seconds of free fall would cover about 0.44 units, so 0.2 leaves
    // room for the step size while still ruling out a body that hangs.
    float from = dropped.transform().position().y;
    StepSeconds(0.3f);
    EXPECT_LT(dropped.transform().position().y, from - 0.2f);
}

TEST_F(RayToolTest, AFilledPlaceholderIsSkippedAndTheNextEmptyOneFills) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    MoveOver(7);
    // Twenty more frames over the same disc add neither a count nor a second hit line, so a filled
    // disc is passed over before the hit is logged.
    Step(20);
    EXPECT_EQ(Cleared(), 1);
    EXPECT_EQ(ConsoleCount(kHitLine + "[1][2] 7"), 1);
    MoveOver(8);
    EXPECT_EQ(Cleared(), 2);
    EXPECT_EQ(tool().phs[8], 1);
    MoveOver(7);
    EXPECT_EQ(Cleared(), 2);
}

// Every fill takes a new random template; over the grid all three come up.
TEST_F(RayToolTest, EachFillTakesANewRandomTemplate) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    const char* names[] = {"HeldCube", "HeldBall", "HeldBar"};
    std::set<std::string> held;
    for (int i = 0; i < game::RayTest::kPlaceholders; ++i) {
        MoveOver(i);
        EXPECT_EQ(Held().name, names[tool().rand]);
        held.insert(Held().name);
    }
    // Sixteen fills use up the mission's sixteen remaining tasks, so the last one also completes
    // it.
    EXPECT_EQ(Cleared(), 16);
    EXPECT_EQ(held.size(), 3u);
    EXPECT_TRUE(ConsoleHas("Mission 6  Complete"));
}

struct ReachCase {
    const char* name;
    float height;  // of the dropper over the ground; the placeholder's top is 0.1 up
    bool fills;
};

class Reach : public RayToolTest, public testing::WithParamInterface<ReachCase> {};

// The ray starts at the dropper and ends on the disc's top, so the distance it covers is the
// height less 0.1.
TEST_P(Reach, OnlyAPlaceholderWithinFiveUnitsAheadIsFilled) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    MoveOver(3, GetParam().height);
    EXPECT_EQ(Cleared(), GetParam().fills ? 1 : 0);
    EXPECT_EQ(tool().phs[3], GetParam().fills ? 1 : 0);
}

// The middle rows close in on the limit of 5 from both sides: 5.05 - 0.1 = 4.95 reaches the disc,
// 5.2 - 0.1 = 5.1 does not.
INSTANTIATE_TEST_SUITE_P(Table, Reach,
                         testing::Values(ReachCase{"Near", 1, true},
                                         ReachCase{"JustWithin", 5.05f, true},
                                         ReachCase{"JustBeyond", 5.2f, false},
                                         ReachCase{"Far", 12, false}),
                         testing_support::CaseName());

// Ten frames at full deflection move it 0.1, so a step is 0.01 per frame. The stick's y drives
// world z, and the height stays as it was.
TEST_F(RayToolTest, TheJoystickMovesItAFixedStepPerFrame) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    Vector3 start = PositionOf("/Dropper");
    Step(10);
    ExpectNear(PositionOf("/Dropper"), start);  // at rest

    stick().PointerDown({0, 0});
    stick().PointerMove({stick().baseSize, 0});  // full deflection to the right
    Step(10);
    ExpectNear(PositionOf("/Dropper"), start + Vector3(0.1f, 0, 0), 1e-4f);

    // A quarter of baseSize gives half a step, 0.005 per frame, while the whole baseSize above
    // gave just one full step: the deflection is capped. With the pointer's x back at 0, the
    // earlier 0.1 along x stays unchanged.
    stick().PointerMove({0, -stick().baseSize / 4});  // half way down: back along z
    Step(10);
    ExpectNear(PositionOf("/Dropper"), start + Vector3(0.1f, 0, -0.05f), 1e-4f);
}

TEST_F(RayToolTest, ObjectSpeedScalesTheStepAndWithoutAJoystickItSaysSo) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0), {{"objectSpeed", 0.5}});
    Vector3 start = PositionOf("/Dropper");
    stick().PointerDown({0, 0});
    stick().PointerMove({-stick().baseSize, 0});
    Step(4);
    // Four frames at 0.5 per frame make 2 units to the left, away from the grid.
    ExpectNear(PositionOf("/Dropper"), start + Vector3(-2, 0, 0), 1e-4f);

    tool().joystick = nullptr;
    Step(3);
    EXPECT_EQ(ConsoleCount("Joystick null"), 3);
}

// The fill must fail as a whole: without a Rigidbody to release, an error is raised and the disc
// keeps its mark, its tag and its place in the mission count.
TEST_F(RayToolTest, AHeldObjectWithoutABodyStopsTheFillAndThePlaceholderStaysEmpty) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0), json::object(), Numbered(), false);
    MoveOver(4);
    EXPECT_EQ(tool().phs[4], 0);
    EXPECT_EQ(Object("/Grid/4").tag, "cylinderph");
    EXPECT_EQ(Cleared(), 0);
    EXPECT_GE(engine().errorCount(), 1);
}

// Placeholders named "x1" (not a number) and "16" (beyond the grid) stop the frame.
TEST_F(RayToolTest, APlaceholderWithoutAGridIndexIsNeverFilled) {
    std::vector<std::string> names = Numbered();
    names[1] = "x1";
    names[2] = "16";
    // The trailing space makes this name unreadable as an index, although it begins with a valid
    // number, so no hit line is written for it.
    names[3] = "3 ";
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0), json::object(), names);
    for (int cell : {1, 2, 3}) MoveOver(cell);
    EXPECT_EQ(Cleared(), 0);
    // 16 parses, and 16 / 5 = 3 with 16 % 5 = 1 gives the logged cell; the refusal comes only
    // after the log line.
    EXPECT_TRUE(ConsoleHas(kHitLine + "[3][1] 16"));  // read, then refused
    EXPECT_EQ(ConsoleCount(kHitLine + "[0][3] 3 "), 0);
    EXPECT_GE(engine().errorCount(), 3);
}

// Vertex i lies at an angle of i * 2π / n from the top, at centre + (-r sin, r cos) in the plane
// of the centre's z. The first point is not repeated at the end, because `loop` closes the
// outline.
TEST_F(RayToolTest, DrawPolygonLaysARegularPolygonCounterClockwiseFromTheTop) {
    LoadGrid(CellAt(0) + Vector3(-5, 3, 0));
    tool().DrawPolygon(4, 1, {0, 0, 0}, 0.2f, 0.3f);
    auto& line = Get<engine::LineRenderer>("/Dropper");
    ASSERT_EQ(line.points.size(), 4u);
    ExpectNear(line.points[0], {0, 1, 0}, 1e-5f);
    ExpectNear(line.points[1], {-1, 0, 0}, 1e-5f);
    ExpectNear(line.points[2], {0, -1, 0}, 1e-5f);
    ExpectNear(line.points[3], {1, 0, 0}, 1e-5f);
    EXPECT_TRUE(line.loop);
    EXPECT_EQ(line.startWidth, 0.2f);
    EXPECT_EQ(line.endWidth, 0.3f);

    // The second call replaces the four earlier points instead of adding to them. One sixth of a
    // turn is 1.0471976 radians, so the second point is near (3.268, 2, 3).
    tool().DrawPolygon(6, 2, {5, 1, 3}, 0.1f, 0.1f);
    ASSERT_EQ(line.points.size(), 6u);
    ExpectNear(line.points[0], {5, 3, 3}, 1e-5f);
    ExpectNear(line.points[1], {5 - 2 * std::sin(1.0471976f), 1 + 2 * std::cos(1.0471976f), 3},
               1e-5f);
}

}  // namespace
}  // namespace level_test
