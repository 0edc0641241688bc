/*
 * Exposes the two z bounds beside the inherited fields, since the base's Start does not compute
 * them for this mover.
 */
#include "game/motion/MoveUpAndDownX.h"

#include "engine/reflect/Registry.h"

namespace game {

void MoveUpAndDownX::Register(engine::Registry& registry) {
    registry.Register<MoveUpAndDownX>("MoveUpAndDownX")
        .Base<BoundedMover>()
        .Field("minZ", &MoveUpAndDownX::minZ)
        .Field("maxZ", &MoveUpAndDownX::maxZ);
}

}  // namespace game
