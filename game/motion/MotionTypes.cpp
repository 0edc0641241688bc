#include "engine/reflect/Registry.h"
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
    registry.Register<MoveLeftAndRight>("MoveLeftAndRight")
        .Field("speed", &MoveLeftAndRight::speed)
        .Field("distance", &MoveLeftAndRight::distance)
        .Field("minX", &MoveLeftAndRight::minX)
        .Field("maxX", &MoveLeftAndRight::maxX)
        .Field("right", &MoveLeftAndRight::right)
        .Field("dontMove", &MoveLeftAndRight::dontMove)
        .Field("stop", &MoveLeftAndRight::stop);
    registry.Register<MoveUpAndDown>("MoveUpAndDown")
        .Field("speed", &MoveUpAndDown::speed)
        .Field("distance", &MoveUpAndDown::distance)
        .Field("minZ", &MoveUpAndDown::minZ)
        .Field("maxZ", &MoveUpAndDown::maxZ)
        .Field("right", &MoveUpAndDown::right)
        .Field("dontMove", &MoveUpAndDown::dontMove)
        .Field("stop", &MoveUpAndDown::stop);
    registry.Register<MoveUpAndDownX>("MoveUpAndDownX")
        .Field("speed", &MoveUpAndDownX::speed)
        .Field("distance", &MoveUpAndDownX::distance)
        .Field("minZ", &MoveUpAndDownX::minZ)
        .Field("maxZ", &MoveUpAndDownX::maxZ)
        .Field("right", &MoveUpAndDownX::right)
        .Field("dontMove", &MoveUpAndDownX::dontMove)
        .Field("stop", &MoveUpAndDownX::stop);
    registry.Register<MoveUpAndDownY>("MoveUpAndDownY")
        .Field("speed", &MoveUpAndDownY::speed)
        .Field("distance", &MoveUpAndDownY::distance)
        .Field("minY", &MoveUpAndDownY::minY)
        .Field("maxY", &MoveUpAndDownY::maxY)
        .Field("right", &MoveUpAndDownY::right)
        .Field("dontMove", &MoveUpAndDownY::dontMove)
        .Field("stop", &MoveUpAndDownY::stop);
    registry.Register<ObstacleMoveZ>("ObstacleMoveZ")
        .Field("randomVector", &ObstacleMoveZ::randomVector)
        .Field("animSpeed", &ObstacleMoveZ::animSpeed)
        .Field("currentAccumulation", &ObstacleMoveZ::currentAccumulation)
        .Field("startPosition", &ObstacleMoveZ::startPosition)
        .Field("rangeStart", &ObstacleMoveZ::rangeStart)
        .Field("rangeEnd", &ObstacleMoveZ::rangeEnd)
        .Field("isUp", &ObstacleMoveZ::isUp)
        .Field("isDown", &ObstacleMoveZ::isDown)
        .Field("move", &ObstacleMoveZ::move)
        .Field("count", &ObstacleMoveZ::count)
        .Field("accumulation", &ObstacleMoveZ::accumulation)
        .Field("X", &ObstacleMoveZ::X)
        .Field("Y", &ObstacleMoveZ::Y)
        .Field("Z", &ObstacleMoveZ::Z)
        .Field("waitPeriod", &ObstacleMoveZ::waitPeriod);
    registry.Register<Rotate>("Rotate")
        .Field("speed", &Rotate::speed)
        .Field("eulerAngles", &Rotate::eulerAngles);
    registry.Register<Rotator3Axis>("Rotator3Axis");
    registry.Register<RotatorFixed>("RotatorFixed");
    registry.Register<RotatorX>("RotatorX")
        .Field("limitDelta", &RotatorX::limitDelta)
        .Field("currentAngle", &RotatorX::currentAngle)
        .Field("maxAngle", &RotatorX::maxAngle)
        .Field("speed", &RotatorX::speed)
        .Field("minX", &RotatorX::minX)
        .Field("maxX", &RotatorX::maxX)
        .Field("right", &RotatorX::right)
        .Field("dontMove", &RotatorX::dontMove)
        .Field("stop", &RotatorX::stop);
    registry.Register<RotatorY>("RotatorY").Field("turnSpeed", &RotatorY::turnSpeed);
    registry.Register<RotatorZ>("RotatorZ").Field("turnSpeed", &RotatorZ::turnSpeed);
    registry.Register<Utils>("Utils").Field("target", &Utils::target).Field("speed", &Utils::speed);
}

}  // namespace game
