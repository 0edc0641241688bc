#include "game/motion/MoveUpAndDown.h"

#include "engine/reflect/Registry.h"

namespace game {

// Its bounds are worked out from where it starts, so they are not scene fields.
void MoveUpAndDown::Register(engine::Registry& registry) {
    registry.Register<MoveUpAndDown>("MoveUpAndDown")
        .Base<BoundedMover>()
        .State("minZ", &MoveUpAndDown::minZ)
        .State("maxZ", &MoveUpAndDown::maxZ);
}

}  // namespace game
