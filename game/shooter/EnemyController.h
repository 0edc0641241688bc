#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/shooter/WaypointLoop.h"

namespace engine {
class NavMeshAgent;
class TimedSequence;
}  // namespace engine

namespace game {

// An enemy of the shooter and stealth levels, tagged "Ragdoll" in the scene: it patrols a
// waypoint loop; killed, it drops a pickup and a moment later falls as a ragdoll that an
// explosion flings away.
class EnemyController : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> navAgent;
    Waypoints waypoints;
    int m_CurrentWaypointIndex = 0;
    bool died = false;
    engine::Ref<engine::SceneObject> observerCone;
    std::vector<engine::TemplateRef> collectibleTemplates;
    engine::Vector3 spawnPos{0, 0, 0};

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;

    // True while the enemy lives.
    bool GetState() const { return !died; }
    // Not guarded by `died`: each call drops another pickup and explodes again; callers that
    // count kills ask GetState first.
    void Die();

private:
    void SpawnCollectibles();
    engine::TimedSequence Explosion();
    void SetColliderState(bool state);
};

}  // namespace game
