/*
 * Sends the death to the shared Player instance, not to the object that touched the volume; the
 * tag only decides whether to act.
 */
#include "game/level/DeathZone.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Player.h"

namespace game {

void DeathZone::Register(engine::Registry& registry) {
    registry.Register<DeathZone>("DeathZone");
}

void DeathZone::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Player::instance->ChangePlayerStateToDie();
}

}  // namespace game
