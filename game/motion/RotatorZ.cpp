#include "game/motion/RotatorZ.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void RotatorZ::Update() {
    engine::Vector3 degreesPerSecond{0, 0, 30 * turnSpeed};
    transform().Rotate(degreesPerSecond * engine().time.deltaTime);
}

}  // namespace game
