/*
 * Sends a platform round waypoints taken from a path object's descendants and checks its speed,
 * its arrivals and its target index. The helpers build the path and platform as JSON, and the
 * fixture reads back the platform's position and component. The tests compare positions before and
 * after a step, while a change of WaypointIndex marks an arrival. They also cover paths with a
 * single waypoint, no path at all, inactive branches and waypoints moved during play.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/GameFixture.h"
#include "game/motion/Platform.h"
#include "game/motion/WayPointPath.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace {

using engine::Vector3;
using nlohmann::json;
using testing_support::ExpectNear;
using testing_support::Vec;

// The position is relative to the parent, so a child of the path at (4, 0, 0) stands at (14, 0, 0)
// in the world when the path is at (10, 0, 0).
json Point(const std::string& name, const Vector3& position, json children = json::array(),
           bool active = true) {
    return {{"name", name},
            {"active", active},
            {"transform", {{"position", Vec(position)}}},
            {"children", std::move(children)}};
}

// A square loop 4 on a side, its path object at (10, 0, 0) and the waypoints placed in world
// terms by their local offsets from it.
json SquarePath() {
    json path = Point("Path", {10, 0, 0},
                      {Point("A", {0, 0, 0}), Point("B", {4, 0, 0}), Point("C", {4, 0, 4}),
                       Point("D", {0, 0, 4})});
    path["components"] = {{{"type", "WayPointPath"}}};
    return path;
}

// The platform starts at (0, 5, 0), away from the paths used here, so being placed on waypoint 0
// is visible.
json PlatformOn(json fields) {
    fields["type"] = "Platform";
    return {
        {"name", "Platform"}, {"transform", {{"position", {0, 5, 0}}}}, {"components", {fields}}};
}

class PathPlatformTest : public testing_support::GameFixture {
protected:
    game::Platform& platform() { return Get<game::Platform>("/Platform"); }
    Vector3 At() { return PositionOf("/Platform"); }
};

TEST_F(PathPlatformTest, TheDefaultCurveMovesAtSpeedAndLandsExactlyOnEachWaypoint) {
    LoadScene({{"objects", {SquarePath(), PlatformOn({{"Path", "/Path"}, {"Speed", 2}})}}});
    Step();
    // First frame: on waypoint 0 and heading for it, so only the index moves on.
    ExpectNear(At(), {10, 0, 0});
    EXPECT_EQ(platform().WaypointIndex, 1);
    const std::vector<Vector3>& corners = Get<game::WayPointPath>("/Path").Waypoints;
    std::vector<int> arrivals;
    // The loop is 16 units long, which takes 8 s or 480 frames at speed 2. Two spare frames allow
    // for arrivals that come late.
    for (int frame = 1; frame <= 8 * 60 + 2; ++frame) {
        Vector3 before = At();
        // Noted before the step, because arriving moves the index on and the corner just reached
        // would no longer be known.
        int heading = platform().WaypointIndex;
        Step();
        float moved = glm::length(At() - before);
        // This is an upper limit since the arriving step may be shorter: the platform lands on the
        // corner and does not overshoot.
        EXPECT_LE(moved, 2.0f / 60 + 1e-5f) << frame;
        if (platform().WaypointIndex != heading) {
            EXPECT_EQ(At(), corners[static_cast<size_t>(heading)]) << frame;
            arrivals.push_back(frame);
        } else {
            EXPECT_NEAR(moved, 2.0f / 60, 1e-4f) << frame;
        }
    }
    // Round the loop, 2 s a side, and on to waypoint 1 again.
    ASSERT_EQ(arrivals.size(), 4u);
    EXPECT_NEAR(arrivals[0], 120, 1);
    EXPECT_NEAR(arrivals[3], 480, 2);
    EXPECT_EQ(platform().WaypointIndex, 1);
}

TEST_F(PathPlatformTest, ACurveFallingToZeroSlowsTheArrivalButTheLegStillEnds) {
    LoadScene({{"objects",
                {SquarePath(),
                 PlatformOn({{"Path", "/Path"}, {"Speed", 4}, {"Animation", {{0, 0}, {1, 1}}}})}}});
    Step();
    Vector3 before = At();
    Step();
    float early = glm::length(At() - before);
    // Nearly full speed is expected at the start of the leg and less than a tenth of it at the
    // end, so the curve's input must fall from 1 towards 0 along the way.
    EXPECT_NEAR(early, 4.0f / 60, 0.01f);
    int frames = 0;
    float late = 0;
    // The frame limit turns a leg that never finishes into a failed check instead of an endless
    // loop.
    while (platform().WaypointIndex == 1 && frames < 600) {
        before = At();
        Step();
        ++frames;
        // Keeps the last move made before the arrival; the arriving frame itself is left out.
        if (platform().WaypointIndex == 1) late = glm::length(At() - before);
    }
    EXPECT_EQ(platform().WaypointIndex, 2);
    EXPECT_LT(late, early / 10);
    ExpectNear(At(), {14, 0, 0});
}

TEST_F(PathPlatformTest, OneWaypointHoldsThePlatformAndNoPathHoldsItWhereItIs) {
    json single = Point("Path", {3, 1, 2}, {Point("Only", {0, 0, 0})});
    single["components"] = {{{"type", "WayPointPath"}}};
    LoadScene({{"objects", {single, PlatformOn({{"Path", "/Path"}})}}});
    Step(30);
    ExpectNear(At(), {3, 1, 2});
    EXPECT_EQ(platform().WaypointIndex, 0);

    // Loads a second scene without a path, where the platform must stay at its own starting
    // position.
    LoadScene({{"objects", {PlatformOn({{"Speed", 3}})}}});
    Step(30);
    ExpectNear(At(), {0, 5, 0});
}

TEST_F(PathPlatformTest, WaypointsAreTheActiveDescendantsDepthFirstAndFollowTheirMoves) {
    // Off is inactive, so neither it nor its child Under counts, leaving A, A1, A2 and B. A1
    // follows its parent directly, at (1, 0, 0) + (0, 1, 0) = (1, 1, 0).
    json path =
        Point("Path", {0, 0, 0},
              {Point("A", {1, 0, 0}, {Point("A1", {0, 1, 0}), Point("A2", {0, 2, 0})}),
               Point("Off", {9, 9, 9}, {Point("Under", {0, 0, 1})}, false), Point("B", {2, 0, 0})});
    path["components"] = {{{"type", "WayPointPath"}}};
    LoadScene({{"objects", {path, PlatformOn({{"Path", "/Path"}})}}});
    Step();
    const std::vector<Vector3>& waypoints = Get<game::WayPointPath>("/Path").Waypoints;
    ASSERT_EQ(waypoints.size(), 4u);
    ExpectNear(waypoints[0], {1, 0, 0});
    ExpectNear(waypoints[1], {1, 1, 0});
    ExpectNear(waypoints[2], {1, 2, 0});
    ExpectNear(waypoints[3], {2, 0, 0});
    int index = platform().WaypointIndex;
    // The reference taken above is read again after the move, so the list must be updated in
    // place.
    Object("/Path/B").transform().SetPosition({5, 5, 5});
    Step();
    ExpectNear(waypoints[3], {5, 5, 5});
    EXPECT_GE(platform().WaypointIndex, index);  // the platform keeps its place in the loop
}

}  // namespace
