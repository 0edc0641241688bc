/*
 * Registers the runner's component types through a single call that hands one registry to each
 * class's own Register. Fields and run state are listed there, as in RunnerMover::Register, so a
 * new field belongs in its class and a new type needs a line here.
 */
#include "game/runner/ChatBubble.h"
#include "game/runner/Collectible.h"
#include "game/runner/Collector.h"
#include "game/runner/Crate.h"
#include "game/runner/CustomerController.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerAttack.h"
#include "game/runner/RunnerMover.h"
#include "game/runner/SpeechBubble.h"
#include "game/runner/StackFraming.h"
#include "game/runner/Stacker.h"

namespace game {

void RegisterRunnerTypes(engine::Registry& registry) {
    Player::Register(registry);
    Collectible::Register(registry);
    Collector::Register(registry);
    RunnerMover::Register(registry);
    Crate::Register(registry);
    SpeechBubble::Register(registry);
    PlayerAttack::Register(registry);
    ChatBubble::Register(registry);
    CustomerController::Register(registry);
    Stacker::Register(registry);
    StackFraming::Register(registry);
}

}  // namespace game
