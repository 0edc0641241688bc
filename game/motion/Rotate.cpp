#include "game/motion/Rotate.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

void Rotate::Update() {
    transform().Rotate(eulerAngles * speed * engine().time.deltaTime);
}

}  // namespace game
