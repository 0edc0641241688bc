/*
 * Copies activeColor into the renderer on the same object at Start; changing the field afterwards
 * does not repaint the mesh by itself.
 */
#include "game/motion/ChangingColor.h"

#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ChangingColor::Register(engine::Registry& registry) {
    registry.Register<ChangingColor>("ChangingColor")
        .Field("activeColor", &ChangingColor::activeColor);
}

void ChangingColor::Start() {
    gameObject().RequireComponent<engine::MeshRenderer>().color = activeColor;
}

}  // namespace game
