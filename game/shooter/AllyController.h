#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shooter/WaypointLoop.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

// An ally that waits idle until the runner touches it, then runs to the scene object named
// "Waypoint".
class AllyController : public engine::Component {
public:
    // The last one created wins.
    static inline engine::Ref<AllyController> instance;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navAgent;
    Waypoints waypoints;
    int m_CurrentWaypointIndex = 0;
    bool died = false;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
