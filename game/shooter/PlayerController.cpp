#include "game/shooter/PlayerController.h"

#include "engine/scene/Singleton.h"
#include "game/flow/GameManager.h"

namespace game {

void PlayerController::Awake() { engine::ClaimSingleton(instance, *this); }

void PlayerController::ChangePlayerStateToWin() {
    playerWin = true;
    // The win display belongs to this object, as the level flow expects.
    StartSequence(GameManager::instance->WaitForGivenTime(2));
}

}  // namespace game
