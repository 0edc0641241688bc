/*
 * Kills the runner as soon as its collider enters this trigger volume, and keeps a flag for
 * whether it is still inside. Both handlers compare the collider's object with the configured
 * player, so other bodies change nothing.
 */
#include "game/shooter/Observer.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Player.h"
#include "game/shooter/GameEnding.h"

namespace game {

void Observer::Register(engine::Registry& registry) {
    registry.Register<Observer>("Observer")
        .Field("player", &Observer::player)
        .Field("gameEnding", &Observer::gameEnding)
        .State("m_IsPlayerInRange", &Observer::m_IsPlayerInRange);
}

// Only the configured runner's own volume counts.
void Observer::OnTriggerEnter(engine::Collider& other) {
    if (&other.gameObject() != player.Get()) return;
    m_IsPlayerInRange = true;
    Log("Player In range");
    // The death goes to the Player singleton, not to the object matched above.
    Player::instance->ChangePlayerStateToDie();
}

void Observer::OnTriggerExit(engine::Collider& other) {
    if (&other.gameObject() == player.Get()) m_IsPlayerInRange = false;
}

}  // namespace game
