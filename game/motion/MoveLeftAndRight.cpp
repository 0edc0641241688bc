#include "game/motion/MoveLeftAndRight.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/motion/Oscillation.h"

namespace game {

void MoveLeftAndRight::Start() {
    float x = transform().position().x;
    minX = x - distance;
    maxX = x + distance;
}

void MoveLeftAndRight::Update() {
    if (stop || dontMove) return;
    StepBetweenBounds(transform(), {1, 0, 0}, speed * engine().time.deltaTime, minX, maxX, right);
}

void MoveLeftAndRight::OnCollisionEnter(const engine::Collision& collision) {
    if (!StopsMover(collision)) return;
    stop = true;
    ReleaseRotation(*this);
}

}  // namespace game
