#include "game/shooter/PlayerController.h"

namespace game {

void RegisterShooterTypes(engine::Registry& registry) {
    PlayerController::Register(registry);
}

}  // namespace game
