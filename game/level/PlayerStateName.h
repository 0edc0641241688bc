#pragma once

#include <string>

#include "game/runner/Player.h"

namespace game {

// The state's enumerator name, as the trigger volumes print it; a value outside the
// enumeration prints as its number.
std::string PlayerStateName(Player::PlayerStateType state);

}  // namespace game
