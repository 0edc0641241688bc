/*
 * Gives the engine's registry the level components, one Register call per class. Each class
 * describes its own scene fields and methods in that call, so this function only has to name the
 * classes. A new level component needs its include and its call added here before this function
 * can make it known.
 */
#include "game/level/ActivateObject.h"
#include "game/level/AnyVolumeTrigger.h"
#include "game/level/BridgeTrigger.h"
#include "game/level/DeathZone.h"
#include "game/level/Destructable.h"
#include "game/level/Destructible.h"
#include "game/level/DestructibleWall.h"
#include "game/level/LevelSelector.h"
#include "game/level/ObjectKiller.h"
#include "game/level/ObjectSpawner.h"
#include "game/level/PolygonMarker.h"
#include "game/level/RayTest.h"
#include "game/level/Saw.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/TargetCollision.h"
#include "game/level/VolumeTrigger.h"

namespace game {

void RegisterLevelTypes(engine::Registry& registry) {
    ObjectSpawner::Register(registry);
    VolumeTrigger::Register(registry);
    AnyVolumeTrigger::Register(registry);
    BridgeTrigger::Register(registry);
    SimpleTrigger::Register(registry);
    ActivateObject::Register(registry);
    TargetCollision::Register(registry);
    ObjectKiller::Register(registry);
    DeathZone::Register(registry);
    LevelSelector::Register(registry);
    DestructibleWall::Register(registry);
    // Destructable and Destructible are two separate classes with a header each, so both calls are
    // needed.
    Destructable::Register(registry);
    Destructible::Register(registry);
    Saw::Register(registry);
    RayTest::Register(registry);
    PolygonMarker::Register(registry);
}

}  // namespace game
