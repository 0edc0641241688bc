/*
 * Start schedules the object's removal after DestroyTime and adds offSet to its local position, so
 * a text at local height 1 ends at 3 by default.
 */
#include "game/economy/FloatingText.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void FloatingText::Register(engine::Registry& registry) {
    registry.Register<FloatingText>("FloatingText")
        .Field("DestroyTime", &FloatingText::DestroyTime)
        .Field("offSet", &FloatingText::offSet);
}

void FloatingText::Start() {
    scene().Destroy(gameObject(), DestroyTime);
    transform().SetLocalPosition(transform().localPosition() + offSet);
}

}  // namespace game
