/*
 * Registers the colour blender's shared fields together with its own jointPoint.
 */
#include "game/motion/Trigger.h"

namespace game {

void Trigger::Register(engine::Registry& registry) {
    auto type = registry.Register<Trigger>("Trigger");
    BlendFields(type).Field("jointPoint", &Trigger::jointPoint);
}

}  // namespace game
