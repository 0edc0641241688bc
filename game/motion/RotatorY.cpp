/*
 * Spins its object at a steady rate that the scene scales through one field; a negative value
 * spins it backwards.
 */
#include "game/motion/RotatorY.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void RotatorY::Register(engine::Registry& registry) {
    registry.Register<RotatorY>("RotatorY").Field("turnSpeed", &RotatorY::turnSpeed);
}

void RotatorY::Update() {
    engine::Vector3 degreesPerSecond{0, 30 * turnSpeed, 0};
    // With turnSpeed 1, a frame of 0.1 seconds turns it 3 degrees.
    transform().Rotate(degreesPerSecond * engine().time.deltaTime);
}

}  // namespace game
