#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "support/CaseName.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace {

using nlohmann::json;
using testing_support::Node;
using testing_support::Vec;

json Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& scale) {
    json box = Node(name, {{{"type", "BoxCollider"}}});
    box["transform"] = {{"position", Vec(position)}, {"scale", Vec(scale)}};
    return box;
}

// The radius matters to the numbers below: it sets how far the mesh stays from edges and how near
// two agents may come.
json Agent(const std::string& name, const engine::Vector3& position) {
    json agent = Node(
        name, {{{"type", "NavMeshAgent"}, {"speed", 4}, {"acceleration", 20}, {"radius", 0.4}}});
    agent["transform"] = {{"position", Vec(position)}};
    return agent;
}

// Ground 20 by 20 with a wall across the middle that leaves a gap at the +x end.
class NavigationTest : public testing_support::SceneFixture {
protected:
    void LoadField(json agents) {
        // Centred at y -0.5 and 1 thick, so its top is at y 0, where the agents stand.
        agents.push_back(Box("Ground", {0, -0.5f, 0}, {20, 1, 20}));
        // Spans x from -10 to 6, the ground's whole width except for the last 4 units, which are
        // the gap.
        agents.push_back(Box("Wall", {-2, 1, 0}, {16, 2, 1}));
        LoadScene({{"objects", agents}});
        Step();
    }
    engine::NavMeshAgent& AgentAt(const std::string& path) {
        return Get<engine::NavMeshAgent>(path);
    }
};

TEST_F(NavigationTest, AnAgentWalksRoundTheWallToItsDestination) {
    LoadField({Agent("Walker", {-6, 0, -5})});
    engine::NavMeshAgent& walker = AgentAt("/Walker");
    ASSERT_TRUE(walker.SetDestination({-6, 0, 5}));
    // Starts at the ground's west edge, so any position on the ground replaces it.
    float farthestEast = -10;
    // The frame limit ends the loop if the agent gets stuck; the distance check below then reports
    // it.
    for (int frame = 0;
         frame < 600 && glm::distance(PositionOf("/Walker"), engine::Vector3(-6, 0, 5)) > 0.3f;
         ++frame) {
        Step();
        farthestEast = std::max(farthestEast, PositionOf("/Walker").x);
    }
    EXPECT_TRUE(walker.isOnNavMesh());
    EXPECT_EQ(walker.pathStatus(), engine::NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::distance(PositionOf("/Walker"), engine::Vector3(-6, 0, 5)), 0.3f);
    EXPECT_GT(farthestEast, 6);  // through the gap, not through the wall
    EXPECT_LT(walker.remainingDistance(), 0.3f);
}

TEST_F(NavigationTest, ADestinationOffTheMeshGoesToTheNearestPointOnIt) {
    LoadField({Agent("Walker", {5, 0, -5})});
    engine::NavMeshAgent& walker = AgentAt("/Walker");
    ASSERT_TRUE(walker.SetDestination({5, 0, -14}));  // beyond the ground's edge at z = -10
    // The mesh keeps an agent's radius (and a cell) from the edge.
    EXPECT_NEAR(walker.destination().z, -9.4f, 0.4f);
    StepSeconds(4);
    EXPECT_NEAR(PositionOf("/Walker").z, walker.destination().z, 0.2f);
    EXPECT_FALSE(walker.SetDestination({200, 0, 200}));  // nowhere near
}

TEST_F(NavigationTest, AStoppedAgentKeepsItsPlaceUntilResumed) {
    LoadField({Agent("Walker", {5, 0, -5})});
    engine::NavMeshAgent& walker = AgentAt("/Walker");
    // Stopping holds the agent but not its path: the destination set next still gives a remaining
    // distance of 3, from z -5 to -8.
    walker.isStopped = true;
    walker.SetDestination({5, 0, -8});
    StepSeconds(1);
    testing_support::ExpectNear(PositionOf("/Walker"), {5, 0, -5}, 0.15f);
    EXPECT_NEAR(walker.remainingDistance(), 3, 0.2f);
    walker.isStopped = false;
    StepSeconds(2);
    EXPECT_NEAR(PositionOf("/Walker").z, -8, 0.2f);
}

TEST_F(NavigationTest, ARemovedAgentStopsWhereItIsAndItsObjectStays) {
    LoadField({Agent("Walker", {5, 0, -5})});
    engine::Ref<engine::NavMeshAgent> walker = &AgentAt("/Walker");
    walker->SetDestination({5, 0, -9});
    StepSeconds(0.3f);
    scene().Destroy(*walker);
    Step();
    EXPECT_FALSE(walker);
    engine::Vector3 where = PositionOf("/Walker");
    EXPECT_LT(where.z, -5.1f);  // it was on its way
    StepSeconds(1);
    EXPECT_EQ(PositionOf("/Walker"), where);
    EXPECT_EQ(Object("/Walker").GetComponent<engine::NavMeshAgent>(), nullptr);
}

TEST_F(NavigationTest, TwoAgentsSentToOnePointDoNotOverlap) {
    LoadField({Agent("A", {2, 0, -6}), Agent("B", {8, 0, -6})});
    // Both start 3 units from the shared point and meet head on, so only their avoidance keeps
    // them apart.
    for (const char* path : {"/A", "/B"}) AgentAt(path).SetDestination({5, 0, -6});
    float closest = 100;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        closest = std::min(closest, glm::distance(PositionOf("/A"), PositionOf("/B")));
    }
    EXPECT_GT(closest, 0.6f);  // two radii of 0.4, a little give allowed
    // Both cannot stand on the point at once, so being near it is enough.
    EXPECT_LT(glm::distance(PositionOf("/A"), engine::Vector3(5, 0, -6)), 1.5f);
}

// A follower sends its agent to the leader every frame; it still stops its stopping distance
// short of it, as one sent there once does.
TEST_F(NavigationTest, AnAgentSentToTheSamePlaceEveryFrameStopsShortOfIt) {
    json follower = Agent("Follower", {5, 0, -8});
    follower["components"][0]["stoppingDistance"] = 2;
    LoadField({follower});
    engine::NavMeshAgent& agent = AgentAt("/Follower");
    const engine::Vector3 leader(5, 0, -2);
    for (int frame = 0; frame < 240; ++frame) {
        agent.SetDestination(leader);
        Step();
    }
    float apart = glm::distance(PositionOf("/Follower"), leader);
    EXPECT_GT(apart, 1.6f);
    EXPECT_LT(apart, 2.4f);
}

}  // namespace

// Boxes a level author (or a slip of the keyboard) can give: the mesh is built from what can
// be walked, or not at all, and never brings the game down.
struct HostileBox {
    const char* name;
    engine::Vector3 position;
    engine::Vector3 scale;
    bool beside20By20Ground;
    bool meshBuilt;
    bool agentOnMesh;  // the agent stands at the origin
};

class HostileBoxes : public testing_support::SceneFixture,
                     public testing::WithParamInterface<HostileBox> {};

TEST_P(HostileBoxes, BuildWhatCanBeWalkedAndNeverCrash) {
    const HostileBox& c = GetParam();
    json objects = {Box("Odd", c.position, c.scale), Agent("Walker", {0, 0, 0})};
    if (c.beside20By20Ground) objects.push_back(Box("Ground", {0, -0.5f, 0}, {20, 1, 20}));
    LoadScene({{"objects", objects}});
    Step(3);
    EXPECT_EQ(scene().service<engine::Navigation>().hasNavMesh(scene()), c.meshBuilt);
    engine::NavMeshAgent& walker = Get<engine::NavMeshAgent>("/Walker");
    EXPECT_EQ(walker.isOnNavMesh(), c.agentOnMesh);
    EXPECT_EQ(walker.SetDestination({3, 0, 3}), c.agentOnMesh);
    Step(30);
}

constexpr float kHuge = 3e38f;
constexpr float kIntMax = 2147483647.0f;

INSTANTIATE_TEST_SUITE_P(
    Table, HostileBoxes,
    testing::Values(
        // Flat ones have no triangle with an area, or none across the grid.
        HostileBox{"Flat", {0, 0, 0}, {0, 1, 0}, false, false, false},
        HostileBox{"NoDepth", {0, 0, 0}, {4, 1, 0}, false, false, false},
        HostileBox{"Vanishing", {0, 0, 0}, {1e-40f, 1e-40f, 1e-40f}, false, false, false},
        HostileBox{"FlatBesideGround", {0, 0, 0}, {0, 1, 0}, true, true, true},
        // Too large for the cells: cut with larger ones.
        HostileBox{"HugeGround", {0, -0.5f, 0}, {1e6f, 1, 1e6f}, false, true, true},
        // Its heights are cut that coarse too: the ground is no longer where the agent stands.
        HostileBox{"TallTower", {8, 0, 8}, {2, 1e6f, 2}, true, true, false},
        // Out of reach of a float's cells: left out.
        HostileBox{"FarOut", {kHuge, 0, -kHuge}, {1, 1, 1}, true, true, true},
        HostileBox{"ScaledPastAnyFloat", {0, 0, 0}, {kHuge, kHuge, kHuge}, true, true, true},
        HostileBox{"ScaledToIntMax", {0, 0, 0}, {kIntMax, 1, kIntMax}, false, false, false},
        HostileBox{"NegativeScale", {0, -0.5f, 0}, {-20, -1, -20}, false, true, true}),
    testing_support::CaseName());

TEST_F(NavigationTest, AnAgentOutOfReachIsOffTheMeshAndStaysPut) {
    LoadField({Agent("Lost", {3e38f, 0, -3e38f}), Agent("Walker", {5, 0, -5})});
    engine::NavMeshAgent& lost = AgentAt("/Lost");
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(AgentAt("/Walker").SetDestination({3e38f, 0, 0}));
    EXPECT_FALSE(lost.Warp({-3e38f, 0, 0}));
    Step(30);
    EXPECT_EQ(PositionOf("/Lost").x, 3e38f);
    EXPECT_TRUE(AgentAt("/Walker").isOnNavMesh());
}
