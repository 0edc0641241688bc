#include "game/motion/MoveUpAndDownY.h"

#include "engine/runtime/Engine.h"
#include "game/motion/Oscillation.h"

namespace game {

void MoveUpAndDownY::Update() {
    if (stop || dontMove) return;
    StepBetweenBounds(transform(), {0, 1, 0}, speed * engine().time.deltaTime, minY, maxY, right);
}

void MoveUpAndDownY::OnCollisionEnter(const engine::Collision& collision) {
    if (!StopsMover(collision)) return;
    stop = true;
    ReleaseRotation(*this);
}

}  // namespace game
