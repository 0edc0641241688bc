/*
 * Gathers the Register calls of the colour-stack components in one function; a further component
 * of this mode needs its call added here to be registered along with them.
 */
#include "game/colorstack/CameraStackColor.h"
#include "game/colorstack/ColorStackFinish.h"
#include "game/colorstack/ColorStackLevel.h"
#include "game/colorstack/PickupStackColor.h"
#include "game/colorstack/PlayerControllerStackColor.h"

namespace game {

void RegisterColorstackTypes(engine::Registry& registry) {
    PlayerControllerStackColor::Register(registry);
    PickupStackColor::Register(registry);
    CameraStackColor::Register(registry);
    ColorStackFinish::Register(registry);
    ColorStackLevel::Register(registry);
}

}  // namespace game
