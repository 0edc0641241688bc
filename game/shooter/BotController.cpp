/*
 * Runs an allied bot by handing nearly all its work to shared helpers: the waypoint functions
 * steer it and the ragdoll functions hold and release its body. Start readies the agent and body,
 * then Update passes the same waypoint list and index on, frame after frame. Touching an object
 * tagged "TowerE" wins the level through PlayerController, while death comes from outside, when an
 * enemy bot's trigger calls Die.
 */
#include "game/shooter/BotController.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/shooter/PlayerController.h"
#include "game/squad/Ragdoll.h"

namespace game {

void BotController::Register(engine::Registry& registry) {
    registry.Register<BotController>("BotController")
        .Field("player", &BotController::player)
        .Field("navAgent", &BotController::navAgent)
        .Field("waypoints", &BotController::waypoints)
        .State("m_CurrentWaypointIndex", &BotController::m_CurrentWaypointIndex)
        .State("died", &BotController::died)
        .Field("followPlayer", &BotController::followPlayer)
        .Method("EnableBot", &BotController::EnableBot)
        .Method("ActivateWaypoint", &BotController::ActivateWaypoint)
        .Check([](const BotController& bot, engine::LoadContext& context) {
            // Checked at load, because Start and Update pass the list on without looking at its
            // size.
            RequireWaypoints(bot.waypoints, context);
        });
}

void BotController::Start() {
    // The agent on the bot's own object replaces whatever the scene put in this field.
    navAgent = GetComponent<engine::NavMeshAgent>();
    // The agent gets the list as loaded; ActivateWaypoint changes it only at the end of Start,
    // whereas BotEnemyController does so earlier, in Awake.
    HeadForFirstWaypoint(*navAgent, waypoints);
    SetRigidbodyState(gameObject(), true);
    SetColliderState(gameObject(), false, died);
    ActivateWaypoint();
}

void BotController::Update() {
    FollowOrPatrol(*navAgent, followPlayer, player, waypoints, m_CurrentWaypointIndex);
}

// Two gathering points are named, but the draw from [0, 1) only ever picks the first; the
// draw stays, as the bots' spread over both may be meant to come.
void BotController::ActivateWaypoint() {
    int pick = engine().random.Range(0, 1);
    ReplaceFirstWaypoint(*this, waypoints, pick == 0 ? "BotWaypoint1" : "BotWaypoint2");
}

void BotController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("TowerE"))
        PlayerController::instance->ChangePlayerStateToWin();
}

// Not registered by name like EnableBot; BotEnemyController calls it directly.
void BotController::Die() {
    DieAsRagdoll(gameObject(), died);
}

void BotController::EnableBot() {
    gameObject().SetActive(true);
}

}  // namespace game
