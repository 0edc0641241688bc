/*
 * Registers the flow components with the engine's registry in one call, by passing that registry
 * to each type's own Register function.
 */
#include "game/flow/AudioManager.h"
#include "game/flow/CheckPoints.h"
#include "game/flow/CurrentCheckPoint.h"
#include "game/flow/DemoScript.h"
#include "game/flow/FXManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelFinish.h"
#include "game/flow/RaceBot.h"
#include "game/flow/RaceDriver.h"
#include "game/flow/RacePlayer.h"
#include "game/flow/RaceRanking.h"
#include "game/flow/RaceResult.h"
#include "game/flow/RankingSystem.h"
#include "game/flow/Score.h"

namespace game {

// Each type describes its own fields and methods, so a changed field needs no edit here, while a
// new component type needs its own line to be registered by this call.
void RegisterFlowTypes(engine::Registry& registry) {
    GameManager::Register(registry);
    AudioManager::Register(registry);
    Score::Register(registry);
    FXManager::Register(registry);
    DemoScript::Register(registry);
    CheckPoints::Register(registry);
    CurrentCheckPoint::Register(registry);
    RankingSystem::Register(registry);
    LevelFinish::Register(registry);
    RaceRanking::Register(registry);
    RaceResult::Register(registry);
    RaceDriver::Register(registry);
    RacePlayer::Register(registry);
    RaceBot::Register(registry);
}

}  // namespace game
