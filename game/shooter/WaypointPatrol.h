/*
 * Holds what a patroller must remember between frames: its agent, its waypoints and its place
 * among them.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shooter/WaypointLoop.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

// A plain waypoint patroller.
class WaypointPatrol : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> navAgent;
    Waypoints waypoints;
    // The waypoint being walked to; it stays below the size of `waypoints`.
    int m_CurrentWaypointIndex = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
