/*
 * Sends a nav agent round its waypoints with the shared loop helpers. Start heads for the first
 * waypoint; Update then hands over the index by reference, so the helper can advance it.
 */
#include "game/shooter/WaypointPatrol.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"

namespace game {

void WaypointPatrol::Register(engine::Registry& registry) {
    registry.Register<WaypointPatrol>("WaypointPatrol")
        .Field("navAgent", &WaypointPatrol::navAgent)
        .Field("waypoints", &WaypointPatrol::waypoints)
        .State("m_CurrentWaypointIndex", &WaypointPatrol::m_CurrentWaypointIndex)
        .Check([](const WaypointPatrol& patrol, engine::LoadContext& context) {
            // Catches an empty list at load, before Start needs a waypoint.
            RequireWaypoints(patrol.waypoints, context);
        });
}

void WaypointPatrol::Start() {
    HeadForFirstWaypoint(*navAgent, waypoints);
}

void WaypointPatrol::Update() {
    FollowWaypointLoop(*navAgent, waypoints, m_CurrentWaypointIndex);
}

}  // namespace game
