#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Component;
class LoadContext;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace game {

// The waypoint loop of the shooter's agents: scene objects walked in a cycle.
using Waypoints = std::vector<engine::Ref<engine::SceneObject>>;

// The load check of every class that walks a loop: a loop needs a waypoint to start from.
void RequireWaypoints(const Waypoints& waypoints, engine::LoadContext& context);
void HeadForFirstWaypoint(engine::NavMeshAgent& agent, const Waypoints& waypoints);
// One frame of the loop: once the agent is within its stopping distance of the waypoint it
// walks to, it heads for the next one, round and round.
void FollowWaypointLoop(engine::NavMeshAgent& agent, const Waypoints& waypoints, int& index);
// A frame of an agent that can also follow: towards `followed`'s position of this frame while
// `follow` holds, else the waypoint loop.
void FollowOrPatrol(engine::NavMeshAgent& agent, bool follow,
                    const engine::Ref<engine::SceneObject>& followed, const Waypoints& waypoints,
                    int& index);
// Waypoint 0 becomes the scene object of this name. A missing object is a scene fault: the
// owner says so and keeps its waypoints.
void ReplaceFirstWaypoint(const engine::Component& owner, Waypoints& waypoints,
                          const std::string& name);

}  // namespace game
