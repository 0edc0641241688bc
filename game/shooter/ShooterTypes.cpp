#include "engine/reflect/Registry.h"
#include "game/shooter/PlayerController.h"

namespace game {

void RegisterShooterTypes(engine::Registry& registry) {
    registry.Register<PlayerController>("PlayerController")
        .Field("playerWin", &PlayerController::playerWin)
        .Method("ChangePlayerStateToWin", &PlayerController::ChangePlayerStateToWin);
}

}  // namespace game
