/*
 * Keeps an ally idle until an object tagged "Player" enters its trigger, then sends its agent to
 * the first waypoint and switches on the running animation. Start prepares both the waypoint list
 * and the animator that the trigger handler uses, so it has to run before the first contact.
 */
#include "game/shooter/AllyController.h"

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

void AllyController::Register(engine::Registry& registry) {
    registry.Register<AllyController>("AllyController")
        .State("animator", &AllyController::animator)
        .Field("navAgent", &AllyController::navAgent)
        .Field("waypoints", &AllyController::waypoints)
        .State("m_CurrentWaypointIndex", &AllyController::m_CurrentWaypointIndex)
        .State("died", &AllyController::died)
        .StaticState("instance", &AllyController::instance)
        .Check([](const AllyController& ally, engine::LoadContext& context) {
            RequireWaypoints(ally.waypoints, context);
        });
}

void AllyController::Awake() {
    instance = *this;
}

void AllyController::Start() {
    // Done before any contact, because HeadForFirstWaypoint is given this same list.
    ReplaceFirstWaypoint(*this, waypoints, "Waypoint");
    animator = GetComponent<engine::Animator>();
    animator->SetTrigger("DynIdle");
}

void AllyController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    HeadForFirstWaypoint(*navAgent, waypoints);
    Log("Ally triggered by Player");
    // Nothing here clears the flag, so another touch just repeats the order to the agent.
    animator->SetBool("isRunning", true);
}

}  // namespace game
