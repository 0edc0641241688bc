/*
 * The steps of waypoint walking as free functions that keep no state: the caller owns the agent,
 * the list and the index. HeadForFirstWaypoint sets the first destination, and a call each frame
 * moves on from there.
 */
#include "game/shooter/WaypointLoop.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/Scene.h"

namespace game {

void RequireWaypoints(const Waypoints& waypoints, engine::LoadContext& context) {
    context.RequireAtLeast("waypoints", waypoints.size(), 1);
}

void HeadForFirstWaypoint(engine::NavMeshAgent& agent, const Waypoints& waypoints) {
    agent.SetDestination(waypoints.at(0)->transform().position());
}

void FollowWaypointLoop(engine::NavMeshAgent& agent, const Waypoints& waypoints, int& index) {
    if (agent.remainingDistance() >= agent.stoppingDistance) return;
    // With three waypoints the index runs 0, 1, 2, 0; with one it stays 0. An empty list would
    // make this a modulo by zero, which is why RequireWaypoints asks for one at load.
    index = (index + 1) % static_cast<int>(waypoints.size());
    agent.SetDestination(waypoints.at(static_cast<size_t>(index))->transform().position());
}

void FollowOrPatrol(engine::NavMeshAgent& agent, bool follow,
                    const engine::Ref<engine::SceneObject>& followed, const Waypoints& waypoints,
                    int& index) {
    // Following leaves the index alone. If it was 1 when following began, the agent later finishes
    // its walk to the last followed position and then heads for waypoint 2.
    if (follow)
        agent.SetDestination(followed->transform().position());
    else
        FollowWaypointLoop(agent, waypoints, index);
}

void ReplaceFirstWaypoint(const engine::Component& owner, Waypoints& waypoints,
                          const std::string& name) {
    engine::SceneObject* found = owner.scene().Find(name);
    if (!found) {
        owner.Log("No object named \"" + name + "\" for the waypoints of " +
                  owner.gameObject().Path() + "; they stay as they are");
        return;
    }
    // Only the list changes; an agent already walking to the old waypoint 0 keeps that destination
    // until the next one is set.
    waypoints.at(0) = *found;
}

}  // namespace game
