/*
 * Offers the pickup's value and colour as scene fields and copies the colour to the object's
 * renderer once, at the start, so a later change of pickupColor does not show by itself.
 */
#include "game/colorstack/PickupStackColor.h"

#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void PickupStackColor::Register(engine::Registry& registry) {
    registry.Register<PickupStackColor>("PickupStackColor")
        .Field("value", &PickupStackColor::value)
        .Field("pickupColor", &PickupStackColor::pickupColor);
}

void PickupStackColor::Start() {
    gameObject().RequireComponent<engine::MeshRenderer>().color = pickupColor;
}

}  // namespace game
