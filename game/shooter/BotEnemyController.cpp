/*
 * Runs an enemy bot that trades its life for an ally's. Awake puts its gathering point into the
 * waypoint list, Start sends the agent off and readies the body, and Update follows the player or
 * patrols by the same helper as BotController. When an object tagged "Prisoner" enters its
 * trigger, both bots die through DieAsRagdoll.
 */
#include "game/shooter/BotEnemyController.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/shooter/BotController.h"
#include "game/squad/Ragdoll.h"

namespace game {

void BotEnemyController::Register(engine::Registry& registry) {
    registry.Register<BotEnemyController>("BotEnemyController")
        .Field("player", &BotEnemyController::player)
        .Field("navAgent", &BotEnemyController::navAgent)
        .Field("waypoints", &BotEnemyController::waypoints)
        .State("m_CurrentWaypointIndex", &BotEnemyController::m_CurrentWaypointIndex)
        .State("died", &BotEnemyController::died)
        .Field("followPlayer", &BotEnemyController::followPlayer)
        .Method("Die", &BotEnemyController::Die)
        .Method("EnableBot", &BotEnemyController::EnableBot)
        .Method("ActivateWaypoint", &BotEnemyController::ActivateWaypoint)
        .Check([](const BotEnemyController& bot, engine::LoadContext& context) {
            RequireWaypoints(bot.waypoints, context);
        });
}

// Awake comes before Start, so the first waypoint is already replaced when HeadForFirstWaypoint
// reads the list.
void BotEnemyController::Awake() {
    ActivateWaypoint();
}

void BotEnemyController::Start() {
    // The agent is not looked up here as BotController does it: the scene has to fill navAgent.
    HeadForFirstWaypoint(*navAgent, waypoints);
    SetRigidbodyState(gameObject(), true);
    SetColliderState(gameObject(), false, died);
}

void BotEnemyController::Update() {
    FollowOrPatrol(*navAgent, followPlayer, player, waypoints, m_CurrentWaypointIndex);
}

// The draw is the allied bots' one, its result unused here; it stays, so the random source
// moves on as it always has.
void BotEnemyController::ActivateWaypoint() {
    engine().random.Range(0, 1);
    ReplaceFirstWaypoint(*this, waypoints, "BotEnemyWaypoint1");
}

void BotEnemyController::OnTriggerEnter(engine::Collider& other) {
    // The tag alone decides whether this bot dies; other objects pass without effect.
    if (!other.gameObject().CompareTag("Prisoner")) return;
    // The component is tested because the tag does not promise a BotController: a tagged object
    // without one is left alone, yet this bot still dies.
    if (auto* ally = other.gameObject().GetComponent<BotController>()) ally->Die();
    Die();
    Log("Triggered Blue Bots");
}

void BotEnemyController::Die() {
    DieAsRagdoll(gameObject(), died);
}

void BotEnemyController::EnableBot() {
    gameObject().SetActive(true);
}

}  // namespace game
