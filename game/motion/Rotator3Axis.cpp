/*
 * Turns its object each frame at rates fixed in the code, so the scene has no fields to set.
 */
#include "game/motion/Rotator3Axis.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
const engine::Vector3 kDegreesPerSecond{15, 30, 45};
}  // namespace

void Rotator3Axis::Register(engine::Registry& registry) {
    registry.Register<Rotator3Axis>("Rotator3Axis");
}

void Rotator3Axis::Update() {
    // A frame of 0.1 seconds turns it 1.5, 3 and 4.5 degrees.
    transform().Rotate(kDegreesPerSecond * engine().time.deltaTime);
}

}  // namespace game
