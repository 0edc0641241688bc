/*
 * Patrols an enemy along its waypoints and stages its death in two steps. Die marks the enemy dead
 * and drops a pickup at once, then starts a sequence that waits before it frees the body and
 * blasts it. The died flag links the parts: callers read it through GetState, and the collider
 * switch receives it.
 */
#include "game/shooter/EnemyController.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/script/TimedSequence.h"
#include "game/squad/Ragdoll.h"

namespace game {

void EnemyController::Register(engine::Registry& registry) {
    registry.Register<EnemyController>("EnemyController")
        .Field("navAgent", &EnemyController::navAgent)
        .Field("waypoints", &EnemyController::waypoints)
        .State("m_CurrentWaypointIndex", &EnemyController::m_CurrentWaypointIndex)
        .State("died", &EnemyController::died)
        .Field("observerCone", &EnemyController::observerCone)
        .Field("collectibleTemplates", &EnemyController::collectibleTemplates)
        .State("spawnPos", &EnemyController::spawnPos)
        .Check([](const EnemyController& enemy, engine::LoadContext& context) {
            RequireWaypoints(enemy.waypoints, context);
            // SpawnCollectibles draws an index below the list's size and uses it unchecked, so an
            // empty list has to be refused at load.
            context.RequireAtLeast("collectibleTemplates", enemy.collectibleTemplates.size(), 1);
        });
}

void EnemyController::Start() {
    HeadForFirstWaypoint(*navAgent, waypoints);
    SetRigidbodyState(gameObject(), true);
    SetColliderState(false);
}

void EnemyController::Update() {
    FollowWaypointLoop(*navAgent, waypoints, m_CurrentWaypointIndex);
}

// The game:: prefix is needed: inside the class the plain name finds this one-argument member,
// which hides the free function.
void EnemyController::SetColliderState(bool state) {
    // The view cone goes with the collider it stands for.
    if (game::SetColliderState(gameObject(), state, died)) observerCone->SetActive(false);
}

void EnemyController::Die() {
    Log("Player killed Ragdoll");
    // Set before the delayed blast, so GetState already answers false during the wait and a second
    // hit is not counted.
    died = true;
    SpawnCollectibles();
    StartSequence(Explosion());
}

void EnemyController::SpawnCollectibles() {
    int count = static_cast<int>(collectibleTemplates.size());
    int i = engine().random.Range(0, count);
    engine::Vector3 own = transform().position();
    // The first template is placed at a fixed height, the others at the enemy's own: for an enemy
    // at (4, 2, 7), index 0 gives (4, 0.5, 7) and index 1 gives (4, 2, 7).
    spawnPos = {own.x, i == 0 ? 0.5f : own.y, own.z};
    scene().Instantiate(collectibleTemplates[static_cast<size_t>(i)], spawnPos,
                        engine::IdentityRotation());
}

engine::TimedSequence EnemyController::Explosion() {
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        bodies.emplace_back(body);
    Log(fmt::format("Ragdoll explosion set at {:.2f} s", engine().time.time));
    // The sequence pauses here for 0.2 seconds while the game runs on. The bodies are held as Refs
    // and tested again below, since one may be gone by then.
    co_await engine::Seconds{0.2};
    // The body and collider settings made in Start are reversed before the force is applied.
    SetRigidbodyState(gameObject(), false);
    SetColliderState(true);
    engine::Vector3 center = transform().position();
    for (const engine::Ref<engine::Rigidbody>& body : bodies)
        if (body) body->AddExplosionForce(1500, center, 50, 0, engine::ForceMode::Force);
    // An animator left running would go on posing the bones against the physics.
    gameObject().RequireComponent<engine::Animator>().SetEnabled(false);
    navAgent->isStopped = true;
    Log(fmt::format("Ragdoll exploded at {:.2f} s", engine().time.time));
}

}  // namespace game
