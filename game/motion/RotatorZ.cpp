/*
 * Spins its object about z at a steady rate scaled by one scene field, with 0 holding it still.
 */
#include "game/motion/RotatorZ.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void RotatorZ::Register(engine::Registry& registry) {
    registry.Register<RotatorZ>("RotatorZ").Field("turnSpeed", &RotatorZ::turnSpeed);
}

void RotatorZ::Update() {
    engine::Vector3 degreesPerSecond{0, 0, 30 * turnSpeed};
    // With turnSpeed 2, a frame of 0.1 seconds turns it 6 degrees.
    transform().Rotate(degreesPerSecond * engine().time.deltaTime);
}

}  // namespace game
