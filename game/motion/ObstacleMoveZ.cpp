#include "game/motion/ObstacleMoveZ.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

// The time since the last turn and the position it writes are its own, so they are not scene
// fields.
void ObstacleMoveZ::Register(engine::Registry& registry) {
    registry.Register<ObstacleMoveZ>("ObstacleMoveZ")
        .Field("randomVector", &ObstacleMoveZ::randomVector)
        .Field("animSpeed", &ObstacleMoveZ::animSpeed)
        .State("currentAccumulation", &ObstacleMoveZ::currentAccumulation)
        .State("startPosition", &ObstacleMoveZ::startPosition)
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
}

void ObstacleMoveZ::Start() {
    startPosition = transform().position();
}

void ObstacleMoveZ::Update() {
    currentAccumulation += engine().time.deltaTime;
    if (currentAccumulation < accumulation) {
        if (X) StepAlong(0);
        if (Y) StepAlong(1);
        if (Z) StepAlong(2);
        transform().SetPosition(startPosition);
    } else {
        currentAccumulation = 0;
        animSpeed = -animSpeed;
    }
}

// The step is per frame, not per second. The other two coordinates follow the object, so of
// several chosen axes only the last one moves it.
void ObstacleMoveZ::StepAlong(int axis) {
    engine::Vector3 current = transform().position();
    for (int i = 0; i < 3; ++i)
        startPosition[i] = i == axis ? startPosition[i] + animSpeed : current[i];
}

}  // namespace game
