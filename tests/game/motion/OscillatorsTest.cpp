/*
 * Runs movers that travel to and fro along one axis and checks their range, their stop flags and
 * what a collision does to them. The fixture loads a scene with one object called Mover,
 * optionally with others beside it, and the tests step frames and sample its position. Contacts
 * are tested in two ways: by handing a filled-in collision straight to the component, which fixes
 * name, tag and speed exactly, and by letting bodies meet in the physics simulation. Position
 * limits are derived from speed and frame count, so the checks depend on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameFixture.h"
#include "game/motion/MoveLeftAndRight.h"
#include "game/motion/MoveUpAndDown.h"
#include "game/motion/MoveUpAndDownX.h"
#include "game/motion/MoveUpAndDownY.h"
#include "game/motion/ObstacleMoveZ.h"

using engine::Vector3;
using nlohmann::json;

namespace {

class OscillatorsTest : public testing_support::GameFixture {
protected:
    // The mover comes first in the scene, and the entries of extra follow it as separate root
    // objects, not as children. Both components and extra have to be JSON arrays.
    void LoadMover(const Vector3& start, json components, json extra = json::array()) {
        json objects = {{{"name", "Mover"},
                         {"transform", {{"position", {start.x, start.y, start.z}}}},
                         {"components", std::move(components)}}};
        for (const json& e : extra) objects.push_back(e);
        LoadScene({{"objects", objects}});
    }
    Vector3 MoverPosition() { return Object("/Mover").transform().position(); }
};

// The axis indexes a Vector3: 0 is x, 1 is y, 2 is z. The bounds are world coordinates on that
// axis.
struct BoundedCase {
    json mover;
    int axis;
    float lower, upper;
};

// Speed 3 at 60 frames per second: a step of 0.05.
TEST_F(OscillatorsTest, BoundedMoversTurnJustPastEachBoundAndKeepOtherAxes) {
    const float kStep = 3.0f / 60.0f;
    // The first two rows give a distance, so their bounds are the start coordinate plus and minus
    // 2: x runs 5 - 2 = 3 to 7, z runs 6 - 2 = 4 to 8. The last two state their bounds directly.
    const BoundedCase cases[] = {
        {{{"type", "MoveLeftAndRight"}, {"speed", 3}, {"distance", 2}, {"right", true}}, 0, 3, 7},
        {{{"type", "MoveUpAndDown"}, {"speed", 3}, {"distance", 2}, {"right", false}}, 2, 4, 8},
        {{{"type", "MoveUpAndDownX"}, {"speed", 3}, {"minZ", 5}, {"maxZ", 7}, {"right", true}},
         2,
         5,
         7},
        {{{"type", "MoveUpAndDownY"}, {"speed", 3}, {"minY", -1}, {"maxY", 2}, {"right", true}},
         1,
         -1,
         2},
    };
    const Vector3 start{5, 0.5f, 6};
    for (const BoundedCase& c : cases) {
        std::string type = c.mover["type"];
        LoadMover(start, json::array({c.mover}));
        float lowest = start[c.axis], highest = start[c.axis];
        // At 0.05 a frame, 300 frames cover 15 units. The widest range is 4, so the mover passes
        // both bounds and turns more than once.
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            Vector3 p = MoverPosition();
            lowest = std::min(lowest, p[c.axis]);
            highest = std::max(highest, p[c.axis]);
            for (int other = 0; other < 3; ++other) {
                if (other == c.axis) continue;
                ASSERT_NEAR(p[other], start[other], 1e-4f) << type;
            }
        }
        // A mover turns after reaching its bound, so the extreme lies on the bound or less than
        // one step beyond. For an upper bound of 7 that means from 7 up to 7.05, with a small
        // margin for rounding.
        EXPECT_GE(highest, c.upper - 1e-4f) << type;
        EXPECT_LT(highest, c.upper + kStep + 1e-4f) << type;
        EXPECT_LE(lowest, c.lower + 1e-4f) << type;
        EXPECT_GT(lowest, c.lower - kStep - 1e-4f) << type;
    }
}

// The JSON gives a distance but no bounds. They are read after one step and must be 5 - 2 and 5 +
// 2.
TEST_F(OscillatorsTest, ComputedBoundsComeFromTheStartPosition) {
    LoadMover({5, 0, 0}, json::array({{{"type", "MoveLeftAndRight"}, {"distance", 2}}}));
    Step();
    auto& mover = Get<game::MoveLeftAndRight>("/Mover");
    EXPECT_EQ(mover.minX, 3);
    EXPECT_EQ(mover.maxX, 7);
}

TEST_F(OscillatorsTest, DontMoveAndStopHoldTheMoverStill) {
    // Each flag is tried alone, so either one must be enough. Unheld, a mover at speed 3 would
    // cover 1.5 units in the 30 frames.
    for (const char* flag : {"dontMove", "stop"}) {
        LoadMover({1, 2, 3}, json::array({{{"type", "MoveUpAndDownY"},
                                           {"speed", 3},
                                           {"minY", -5},
                                           {"maxY", 5},
                                           {"right", true},
                                           {flag, true}}}));
        Step(30);
        EXPECT_EQ(MoverPosition(), Vector3(1, 2, 3)) << flag;
    }
}

struct ContactCase {
    std::string name;
    std::string tag;
    float speed;  // of the other object's body
    bool stops;
};

// A white object has to be faster than 1, so exactly 1 does not stop the mover and 1.01 does. The
// name Player is enough at zero speed whatever the tag, and the lower-case name fails even with
// the Player tag.
TEST_F(OscillatorsTest, FastWhiteObjectsAndThePlayerByNameStopTheMover) {
    const ContactCase cases[] = {
        {"Ball", "White", 1.0f, false},    {"Ball", "White", 1.01f, true},
        {"Ball", "Red", 20.0f, false},     {"Player", "Enemy", 0.0f, true},
        {"player", "Player", 0.0f, false},
    };
    for (const ContactCase& c : cases) {
        // The other object waits 20 units above the mover, out of reach, so the contact comes from
        // the direct call below and not from physics.
        json other = {
            {"name", c.name},
            {"tag", c.tag},
            {"transform", {{"position", {0, 20, 0}}}},
            {"components",
             {{{"type", "BoxCollider"}}, {{"type", "Rigidbody"}, {"useGravity", false}}}}};
        json mover = {{{"type", "MoveUpAndDown"}, {"speed", 1}, {"distance", 1}},
                      {{"type", "BoxCollider"}},
                      {{"type", "Rigidbody"}, {"useGravity", false}, {"freezeRotation", true}}};
        LoadMover({0, 0, 0}, mover, {other});
        Step();
        auto& body = Get<engine::Rigidbody>("/Mover");
        auto& otherBody = Get<engine::Rigidbody>("/" + c.name);
        // Set after the step, so the callback sees precisely the speed in the table.
        otherBody.velocity = {0, 0, c.speed};
        engine::Collision collision;
        collision.gameObject = &Object("/" + c.name);
        collision.collider = &Get<engine::BoxCollider>("/" + c.name);
        collision.rigidbody = &otherBody;
        Get<game::MoveUpAndDown>("/Mover").OnCollisionEnter(collision);
        EXPECT_EQ(Get<game::MoveUpAndDown>("/Mover").stop, c.stops) << c.name << " " << c.speed;
        // Stopping also unfreezes the body's rotation, so the two flags must change together.
        EXPECT_EQ(body.freezeRotation, !c.stops) << c.name << " " << c.speed;
    }
}

TEST_F(OscillatorsTest, WhiteObjectWithoutABodyDoesNotStopTheMover) {
    LoadMover({0, 0, 0}, json::array({{{"type", "MoveLeftAndRight"}}}),
              {{{"name", "Wall"}, {"tag", "White"}, {"components", {{{"type", "BoxCollider"}}}}}});
    // The wall has no Rigidbody, so the collision's rigidbody is left unset. The tag matches, but
    // there is no speed to compare, and the handler must cope with that.
    engine::Collision collision;
    collision.gameObject = &Object("/Wall");
    collision.collider = &Get<engine::BoxCollider>("/Wall");
    Get<game::MoveLeftAndRight>("/Mover").OnCollisionEnter(collision);
    EXPECT_FALSE(Get<game::MoveLeftAndRight>("/Mover").stop);
}

// Two movers side by side, each hit by a ball named "Player": only the stopping kind stops.
TEST_F(OscillatorsTest, RunnerHittingMoversThroughPhysics) {
    auto mover = [](const std::string& name, float x, json component) {
        return json{
            {"name", name},
            {"transform", {{"position", {x, 0, 0}}}},
            {"components",
             {{{"type", "BoxCollider"}},
              {{"type", "Rigidbody"}, {"useGravity", false}, {"freezeRotation", true}, {"mass", 5}},
              std::move(component)}}};
    };
    // Starting 4 units away at speed 8, a runner reaches its mover in about half a second, well
    // within the one simulated second.
    auto runner = [](float x) {
        return json{{"name", "Player"},
                    {"transform", {{"position", {x, 0, -4}}}},
                    {"components",
                     {{{"type", "SphereCollider"}},
                      {{"type", "Rigidbody"}, {"useGravity", false}, {"velocity", {0, 0, 8}}}}}};
    };
    // The lanes are 10 apart, so each runner meets just the mover in front of it. Both runners are
    // called Player, which leaves the mover's type as the difference that matters.
    LoadScene({{"objects",
                {mover("Stopper", 0, {{"type", "MoveUpAndDown"}, {"speed", 0.5}, {"distance", 3}}),
                 mover("Keeper", 10,
                       {{"type", "MoveUpAndDownX"}, {"speed", 0.5}, {"minZ", -3}, {"maxZ", 3}}),
                 {{"name", "Runners"}, {"children", {runner(0), runner(10)}}}}}});
    StepSeconds(1);
    auto& stopper = Get<game::MoveUpAndDown>("/Stopper");
    auto& keeper = Get<game::MoveUpAndDownX>("/Keeper");
    EXPECT_TRUE(stopper.stop);
    EXPECT_FALSE(Get<engine::Rigidbody>("/Stopper").freezeRotation);
    EXPECT_FALSE(keeper.stop);
    EXPECT_TRUE(Get<engine::Rigidbody>("/Keeper").freezeRotation);
}

TEST_F(OscillatorsTest, ObstacleMovesOnlyAlongItsLastAxisAndFollowsOtherMoves) {
    // X is switched on as well as Z, yet x must stay at 1 while z gains 0.05 a frame: 3 + 20 *
    // 0.05 = 4.
    LoadMover({1, 2, 3}, json::array({{{"type", "ObstacleMoveZ"},
                                       {"animSpeed", 0.05},
                                       {"accumulation", 10},
                                       {"X", true},
                                       {"Z", true}}}));
    Step(20);
    EXPECT_NEAR(MoverPosition().x, 1, 1e-5f);
    EXPECT_NEAR(MoverPosition().z, 3 + 20 * 0.05f, 1e-4f);
    // Moves x and y from outside but leaves z alone. The next frame must keep 4 and 5 and add one
    // more z step, so a mover writing back its starting x and y would fail.
    Object("/Mover").transform().SetPosition({4, 5, MoverPosition().z});
    Step();
    EXPECT_NEAR(MoverPosition().x, 4, 1e-5f);
    EXPECT_NEAR(MoverPosition().y, 5, 1e-5f);
    EXPECT_NEAR(MoverPosition().z, 3 + 21 * 0.05f, 1e-4f);
}

TEST_F(OscillatorsTest, ObstacleTravelsAboutThreeUnitsThenBack) {
    LoadMover(
        {0, 0, 0},
        json::array(
            {{{"type", "ObstacleMoveZ"}, {"animSpeed", 0.05}, {"accumulation", 1}, {"Z", true}}}));
    float furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        furthest = std::max(furthest, MoverPosition().z);
    }
    // Sixty steps of 0.05 make 3 units, and the tolerance is slightly more than one step. After
    // another second the mover should be back, give or take about two steps.
    EXPECT_NEAR(furthest, 3, 0.06f);
    StepSeconds(1);
    EXPECT_NEAR(MoverPosition().z, 0, 0.11f);
}

}  // namespace
