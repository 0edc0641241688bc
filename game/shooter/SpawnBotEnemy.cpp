/*
 * Registers the class with FourWayEmitter as its base, adding no fields of its own.
 */
#include "game/shooter/SpawnBotEnemy.h"

#include "engine/reflect/Registry.h"

namespace game {

void SpawnBotEnemy::Register(engine::Registry& registry) {
    registry.Register<SpawnBotEnemy>("SpawnBotEnemy").Base<FourWayEmitter>();
}

}  // namespace game
