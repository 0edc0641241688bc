#include "game/economy/FloatingText.h"

#include "engine/scene/Scene.h"

namespace game {

void FloatingText::Start() {
    scene().Destroy(gameObject(), DestroyTime);
    transform().SetLocalPosition(transform().localPosition() + offSet);
}

}  // namespace game
