#include "game/level/DeathZone.h"

#include "engine/scene/SceneObject.h"
#include "game/runner/Player.h"

namespace game {

void DeathZone::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Player::instance->ChangePlayerStateToDie();
}

}  // namespace game
