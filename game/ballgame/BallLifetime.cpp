/*
 * Hands the scene a delayed destroy of the ball at Start, with `lifetime` read once at that
 * moment.
 */
#include "game/ballgame/BallLifetime.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void BallLifetime::Start() {
    scene().Destroy(gameObject(), lifetime);
}

void BallLifetime::Register(engine::Registry& registry) {
    registry.Register<BallLifetime>("BallLifetime").Field("lifetime", &BallLifetime::lifetime);
}

}  // namespace game
