/*
 * Makes the squad's types known to the engine in one call. Each component describes its own
 * members in its static Register, so a new field belongs there and only a new type needs a line
 * here.
 */
#include "engine/timeline/TimelineAsset.h"
#include "game/squad/AICommandClip.h"
#include "game/squad/AICommandTrack.h"
#include "game/squad/BattleBanner.h"
#include "game/squad/BuildTrigger.h"
#include "game/squad/Platoon.h"
#include "game/squad/PlatoonCount.h"
#include "game/squad/PlatoonDefeat.h"
#include "game/squad/SpawnManagerOnPoint.h"
#include "game/squad/TowerController.h"
#include "game/squad/Unit.h"
#include "game/squad/UnitTemplate.h"
#include "game/squad/WorldController.h"

namespace game {

void RegisterSquadTypes(engine::Registry& registry) {
    UnitTemplate::Register(registry);
    Unit::Register(registry);
    Platoon::Register(registry);
    PlatoonDefeat::Register(registry);
    PlatoonCount::Register(registry);
    BattleBanner::Register(registry);
    WorldController::Register(registry);
    BuildTrigger::Register(registry);
    SpawnManagerOnPoint::Register(registry);
    TowerController::Register(registry);
    // Timeline types do not go through `registry`; they are registered by name with TimelineTypes.
    engine::TimelineTypes::RegisterTrack<AICommandTrack>("AICommandTrack");
    engine::TimelineTypes::RegisterClip<AICommandClip>("AICommandClip");
}

}  // namespace game
