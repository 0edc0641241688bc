#include "game/motion/BoundedMover.h"
#include "game/motion/MoveLeftAndRight.h"
#include "game/motion/MoveUpAndDown.h"
#include "game/motion/MoveUpAndDownX.h"
#include "game/motion/MoveUpAndDownY.h"
#include "game/motion/ObstacleMoveZ.h"
#include "game/motion/Rotate.h"
#include "game/motion/Rotator3Axis.h"
#include "game/motion/RotatorFixed.h"
#include "game/motion/RotatorX.h"
#include "game/motion/RotatorY.h"
#include "game/motion/RotatorZ.h"
#include "game/motion/Utils.h"

namespace game {

void RegisterMotionTypes(engine::Registry& registry) {
    BoundedMover::Register(registry);
    MoveLeftAndRight::Register(registry);
    MoveUpAndDown::Register(registry);
    MoveUpAndDownX::Register(registry);
    MoveUpAndDownY::Register(registry);
    ObstacleMoveZ::Register(registry);
    Rotate::Register(registry);
    Rotator3Axis::Register(registry);
    RotatorFixed::Register(registry);
    RotatorX::Register(registry);
    RotatorY::Register(registry);
    RotatorZ::Register(registry);
    Utils::Register(registry);
}

}  // namespace game
