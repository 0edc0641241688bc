/*
 * Drops the ring for 0.6 s while Update already turns it.
 */
#include "game/ballgame/Circle3.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/ballgame/BallHandler.h"

namespace game {

void Circle3::Start() {
    Drop(0.6f, engine::Ease::InOutQuad, nullptr);
}

void Circle3::Update() {
    // A rotationSpeed of 120 gives -(120 + 20) = -140 degrees per second.
    transform().Rotate({0, -(BallHandler::rotationSpeed + 20) * engine().time.deltaTime, 0});
}

void Circle3::Register(engine::Registry& registry) {
    registry.Register<Circle3>("Circle3");
}

}  // namespace game
