#include "game/motion/MoveLeftAndRight.h"

#include "engine/reflect/Registry.h"

namespace game {

// Its bounds are worked out from where it starts, so they are not scene fields.
void MoveLeftAndRight::Register(engine::Registry& registry) {
    registry.Register<MoveLeftAndRight>("MoveLeftAndRight")
        .Base<BoundedMover>()
        .State("minX", &MoveLeftAndRight::minX)
        .State("maxX", &MoveLeftAndRight::maxX);
}

}  // namespace game
