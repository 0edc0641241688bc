#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shooter/WaypointLoop.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

// A prisoner: it patrols, follows the runner once freed, and at the level's end walks to the
// end point, faster and faster, and dances there.
class PrisonerController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::NavMeshAgent> navAgent;
    Waypoints waypoints;
    int m_CurrentWaypointIndex = 0;
    bool died = false;
    bool followPlayer = false;
    bool prepareLevelEnding = false;
    engine::Ref<engine::Animator> anim;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;

    void ChangeDestination(const engine::SceneObject& waypoint);
    void Die();

private:
    void WalkToTheEnd();
};

}  // namespace game
