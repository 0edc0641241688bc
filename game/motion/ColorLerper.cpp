/*
 * Registers the inherited blend fields under its own type name and starts the blend from a trigger
 * contact.
 */
#include "game/motion/ColorLerper.h"

#include "engine/scene/SceneObject.h"

namespace game {

void ColorLerper::Register(engine::Registry& registry) {
    auto type = registry.Register<ColorLerper>("ColorLerper");
    BlendFields(type);
}

void ColorLerper::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name == "Player") switchOn = true;
}

}  // namespace game
