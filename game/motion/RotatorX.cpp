#include "game/motion/RotatorX.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void RotatorX::Update() {
    if (stop || dontMove) return;
    float step = engine().time.deltaTime * speed;
    if (right) {
        currentAngle += step;
        transform().Rotate({currentAngle, 0, 0});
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
