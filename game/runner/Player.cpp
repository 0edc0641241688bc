#include "game/runner/Player.h"

#include "engine/scene/Singleton.h"

namespace game {

void Player::Awake() { engine::ClaimSingleton(instance, *this); }

void Player::Start() { levelFailed = false; }

}  // namespace game
