#include "game/motion/MoveUpAndDown.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/motion/Oscillation.h"

namespace game {

void MoveUpAndDown::Start() {
    float z = transform().position().z;
    minZ = z - distance;
    maxZ = z + distance;
}

void MoveUpAndDown::Update() {
    if (stop || dontMove) return;
    StepBetweenBounds(transform(), {0, 0, 1}, speed * engine().time.deltaTime, minZ, maxZ, right);
}

void MoveUpAndDown::OnCollisionEnter(const engine::Collision& collision) {
    if (!StopsMover(collision)) return;
    stop = true;
    ReleaseRotation(*this);
}

}  // namespace game
