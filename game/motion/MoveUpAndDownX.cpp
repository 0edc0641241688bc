#include "game/motion/MoveUpAndDownX.h"

#include "engine/runtime/Engine.h"
#include "game/motion/Oscillation.h"

namespace game {

void MoveUpAndDownX::Update() {
    if (stop || dontMove) return;
    StepBetweenBounds(transform(), {0, 0, 1}, speed * engine().time.deltaTime, minZ, maxZ, right);
}

}  // namespace game
