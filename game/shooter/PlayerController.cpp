#include "game/shooter/PlayerController.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Singleton.h"
#include "engine/script/TimedSequence.h"
#include "game/flow/GameManager.h"

namespace game {

void PlayerController::Register(engine::Registry& registry) {
    registry.Register<PlayerController>("PlayerController")
        .Field("playerWin", &PlayerController::playerWin)
        .Method("ChangePlayerStateToWin", &PlayerController::ChangePlayerStateToWin);
}

void PlayerController::Awake() {
    engine::ClaimSingleton(instance, *this);
}

void PlayerController::ChangePlayerStateToWin() {
    playerWin = true;
    // The win display belongs to this object, as the level flow expects.
    StartSequence(GameManager::instance->WaitForGivenTime(2));
}

}  // namespace game
