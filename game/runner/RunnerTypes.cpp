#include "engine/reflect/Registry.h"
#include "game/runner/Player.h"

namespace game {

void RegisterRunnerTypes(engine::Registry& registry) {
    registry.Register<Player>("Player")
        .Field("state", &Player::state)
        .Field("playerWin", &Player::playerWin)
        .Field("levelFailed", &Player::levelFailed)
        .Field("levelFinished", &Player::levelFinished)
        .Field("levelStarted", &Player::levelStarted);
}

}  // namespace game
