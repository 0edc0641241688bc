/*
 * Turns its object a little each frame, scaling the turn by the frame's time so that the rate does
 * not depend on the frame rate.
 */
#include "game/motion/Rotate.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void Rotate::Register(engine::Registry& registry) {
    registry.Register<Rotate>("Rotate")
        .Field("speed", &Rotate::speed)
        .Field("eulerAngles", &Rotate::eulerAngles);
}

void Rotate::Update() {
    transform().Rotate(eulerAngles * speed * engine().time.deltaTime);
}

}  // namespace game
