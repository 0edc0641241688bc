#include "game/motion/RotatorY.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void RotatorY::Update() {
    engine::Vector3 degreesPerSecond{0, 30 * turnSpeed, 0};
    transform().Rotate(degreesPerSecond * engine().time.deltaTime);
}

}  // namespace game
