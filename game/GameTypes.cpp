#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes(engine::Registry&) {}

}  // namespace game
