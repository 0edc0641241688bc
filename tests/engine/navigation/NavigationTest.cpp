#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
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
        agents.push_back(Box("Ground", {0, -0.5f, 0}, {20, 1, 20}));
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
    float farthestEast = -10;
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
    for (const char* path : {"/A", "/B"}) AgentAt(path).SetDestination({5, 0, -6});
    float closest = 100;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        closest = std::min(closest, glm::distance(PositionOf("/A"), PositionOf("/B")));
    }
    EXPECT_GT(closest, 0.6f);  // two radii of 0.4, a little give allowed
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
