/*
 * Adds minY and maxY as scene fields to those registered by BoundedMover.
 */
#include "game/motion/MoveUpAndDownY.h"

#include "engine/reflect/Registry.h"

namespace game {

void MoveUpAndDownY::Register(engine::Registry& registry) {
    registry.Register<MoveUpAndDownY>("MoveUpAndDownY")
        .Base<BoundedMover>()
        .Field("minY", &MoveUpAndDownY::minY)
        .Field("maxY", &MoveUpAndDownY::maxY);
}

}  // namespace game
