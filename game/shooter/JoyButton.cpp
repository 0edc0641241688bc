#include "game/shooter/JoyButton.h"

#include "engine/reflect/Registry.h"

namespace game {

// `pressed` is the pointer's to set, not the scene's.
void JoyButton::Register(engine::Registry& registry) {
    registry.Register<JoyButton>("JoyButton").State("pressed", &JoyButton::pressed);
}

}  // namespace game
