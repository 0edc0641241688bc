/*
 * Tilts its object in Start, then adds a small turn about one axis in each Update.
 */
#include "game/motion/RotatorFixed.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
const engine::Vector3 kTilt{-90, 0, 0};
const engine::Vector3 kDegreesPerSecond{0, 0, 30};
}  // namespace

void RotatorFixed::Register(engine::Registry& registry) {
    registry.Register<RotatorFixed>("RotatorFixed");
}

void RotatorFixed::Start() {
    // Added to the rotation the object already has, so the later spin follows the tipped axis.
    transform().Rotate(kTilt);
}

void RotatorFixed::Update() {
    transform().Rotate(kDegreesPerSecond * engine().time.deltaTime);
}

}  // namespace game
