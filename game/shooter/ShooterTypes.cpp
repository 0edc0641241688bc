#include "game/shooter/Controller.h"
#include "game/shooter/DialogueTrigger.h"
#include "game/shooter/HelicopterController.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerController2.h"

namespace game {

void RegisterShooterTypes(engine::Registry& registry) {
    PlayerController::Register(registry);
    HelicopterController::Register(registry);
    PlayerController2::Register(registry);
    Controller::Register(registry);
    DialogueTrigger::Register(registry);
}

}  // namespace game
