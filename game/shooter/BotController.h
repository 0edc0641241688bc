#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shooter/WaypointLoop.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

// An allied bot, tagged "Prisoner" in the scene: it patrols its waypoints or follows `player`;
// reaching the enemy tower wins the level.
class BotController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::NavMeshAgent> navAgent;
    Waypoints waypoints;
    int m_CurrentWaypointIndex = 0;
    bool died = false;
    bool followPlayer = false;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Die();
    void EnableBot();
    void ActivateWaypoint();
};

}  // namespace game
