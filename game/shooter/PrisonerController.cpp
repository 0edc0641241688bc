/*
 * Steers a prisoner's nav agent in one of two modes: following or patrolling, and the final walk
 * once prepareLevelEnding is set. ChangeDestination makes that switch, and no method here switches
 * back. Start sends the agent to its first waypoint, which the patrol in Update then carries on
 * from.
 */
#include "game/shooter/PrisonerController.h"

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/squad/Ragdoll.h"

namespace game {

void PrisonerController::Register(engine::Registry& registry) {
    registry.Register<PrisonerController>("PrisonerController")
        .Field("player", &PrisonerController::player)
        .Field("navAgent", &PrisonerController::navAgent)
        .Field("waypoints", &PrisonerController::waypoints)
        .State("m_CurrentWaypointIndex", &PrisonerController::m_CurrentWaypointIndex)
        .State("died", &PrisonerController::died)
        .Field("followPlayer", &PrisonerController::followPlayer)
        .Field("prepareLevelEnding", &PrisonerController::prepareLevelEnding)
        .State("anim", &PrisonerController::anim)
        .Method("Die", &PrisonerController::Die)
        .Check([](const PrisonerController& prisoner, engine::LoadContext& context) {
            // Applies to followers as well, since Start heads for the first waypoint whatever
            // followPlayer says.
            RequireWaypoints(prisoner.waypoints, context);
        });
}

void PrisonerController::Start() {
    anim = GetComponent<engine::Animator>();
    HeadForFirstWaypoint(*navAgent, waypoints);
    SetRigidbodyState(gameObject(), true);
    SetColliderState(gameObject(), false, died);
}

void PrisonerController::Update() {
    // The ending wins over followPlayer, so a freed prisoner leaves the runner for the end point.
    if (prepareLevelEnding)
        WalkToTheEnd();
    else
        FollowOrPatrol(*navAgent, followPlayer, player, waypoints, m_CurrentWaypointIndex);
}

// Each frame of the walk adds to the pace; once there, it stops and dances, again each frame.
// It stops where it stands: at the pace it has reached, braking would carry it far past.
void PrisonerController::WalkToTheEnd() {
    if (navAgent->remainingDistance() < navAgent->stoppingDistance) {
        navAgent->isStopped = true;
        navAgent->SetVelocity({0, 0, 0});
        anim->SetTrigger("Dance");
    } else {
        // Counted per frame, not per second: 30 frames of walking add 30 to the speed, however
        // long they take.
        navAgent->speed += 1;
    }
}

void PrisonerController::ChangeDestination(const engine::SceneObject& waypoint) {
    // Takes the waypoint's position once; Update sets no destination in the ending mode, so this
    // one stays.
    navAgent->SetDestination(waypoint.transform().position());
    prepareLevelEnding = true;
}

void PrisonerController::Die() {
    DieAsRagdoll(gameObject(), died);
}

}  // namespace game
