/*
 * Gathers the registration of the motion components in one call, so that a caller needs only
 * RegisterMotionTypes and a registry. Each component describes its own fields, state and methods
 * in its static Register; this function just runs them one after another on the same registry. A
 * new motion component needs its include and its line here.
 */
#include "game/motion/BoundedMover.h"
#include "game/motion/ChangingColor.h"
#include "game/motion/ColorLerper.h"
#include "game/motion/CopyLimit.h"
#include "game/motion/Dragging.h"
#include "game/motion/Floater.h"
#include "game/motion/HingeMovement.h"
#include "game/motion/LaserBlinking.h"
#include "game/motion/LightFlicker.h"
#include "game/motion/MoveLeftAndRight.h"
#include "game/motion/MoveUpAndDown.h"
#include "game/motion/MoveUpAndDownX.h"
#include "game/motion/MoveUpAndDownY.h"
#include "game/motion/ObstacleMoveZ.h"
#include "game/motion/PhysicsManager.h"
#include "game/motion/PhysicsModifier.h"
#include "game/motion/Platform.h"
#include "game/motion/Rotate.h"
#include "game/motion/Rotator3Axis.h"
#include "game/motion/RotatorFixed.h"
#include "game/motion/RotatorX.h"
#include "game/motion/RotatorY.h"
#include "game/motion/RotatorZ.h"
#include "game/motion/SwipeDetector.h"
#include "game/motion/SwipeDrawer.h"
#include "game/motion/SwipeLogger.h"
#include "game/motion/Trigger.h"
#include "game/motion/Utils.h"
#include "game/motion/WaterManager.h"
#include "game/motion/WaveManager.h"
#include "game/motion/WayPointPath.h"

namespace game {

void RegisterMotionTypes(engine::Registry& registry) {
    // Registered ahead of the movers, since MoveLeftAndRight and MoveUpAndDown name it as their
    // base.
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
    // ColorBlender has no line of its own: it cannot be created by itself, and its BlendFields
    // helper serves the registration of the concrete blenders.
    ColorLerper::Register(registry);
    Trigger::Register(registry);
    ChangingColor::Register(registry);
    LightFlicker::Register(registry);
    LaserBlinking::Register(registry);
    WayPointPath::Register(registry);
    Platform::Register(registry);
    WaveManager::Register(registry);
    WaterManager::Register(registry);
    Floater::Register(registry);
    Dragging::Register(registry);
    // This registration also installs the check that rejects a limit below 1 on loading.
    CopyLimit::Register(registry);
    HingeMovement::Register(registry);
    PhysicsManager::Register(registry);
    PhysicsModifier::Register(registry);
    SwipeDetector::Register(registry);
    SwipeDrawer::Register(registry);
    SwipeLogger::Register(registry);
}

}  // namespace game
