#include "game/flow/AudioManager.h"
#include "game/flow/DemoScript.h"
#include "game/flow/FXManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"

namespace game {

void RegisterFlowTypes(engine::Registry& registry) {
    GameManager::Register(registry);
    AudioManager::Register(registry);
    Score::Register(registry);
    FXManager::Register(registry);
    DemoScript::Register(registry);
}

}  // namespace game
