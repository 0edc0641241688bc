/*
 * Update moves one accumulated angle up or down according to `right`, applies it as a relative
 * turn and flips the direction at a bound, so currentAngle and right are the whole motion state
 * carried between frames.
 */
#include "game/motion/RotatorX.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

// The accumulated angle is its own, so it is not a scene field.
void RotatorX::Register(engine::Registry& registry) {
    registry.Register<RotatorX>("RotatorX")
        .Field("limitDelta", &RotatorX::limitDelta)
        .State("currentAngle", &RotatorX::currentAngle)
        .Field("maxAngle", &RotatorX::maxAngle)
        .Field("speed", &RotatorX::speed)
        .Field("minX", &RotatorX::minX)
        .Field("maxX", &RotatorX::maxX)
        .Field("right", &RotatorX::right)
        .Field("dontMove", &RotatorX::dontMove)
        .Field("stop", &RotatorX::stop);
}

void RotatorX::Update() {
    if (stop || dontMove) return;
    float step = engine().time.deltaTime * speed;
    if (right) {
        currentAngle += step;
        transform().Rotate({currentAngle, 0, 0});
        // Checked after the turn, so the frame that reaches the bound still turns by it: with maxX
        // 3 and steps of 1 the turns are 1, 2, 3, then -1.
        if (currentAngle >= maxX) {
            right = false;
            currentAngle = 0;
        }
    } else {
        currentAngle -= step;
        transform().Rotate({currentAngle, 0, 0});
        if (currentAngle <= minX) {
            right = true;
            currentAngle = 0;
        }
    }
}

}  // namespace game
