/*
 * Registers the emitter on its base's registration, adding no fields of its own.
 */
#include "game/shooter/Fireball4Dir.h"

#include "engine/reflect/Registry.h"

namespace game {

void Fireball4Dir::Register(engine::Registry& registry) {
    registry.Register<Fireball4Dir>("Fireball4Dir").Base<FourWayEmitter>();
}

}  // namespace game
