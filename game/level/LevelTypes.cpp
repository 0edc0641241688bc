#include "engine/reflect/Registry.h"
#include "game/level/ActivateObject.h"
#include "game/level/AnyVolumeTrigger.h"
#include "game/level/BridgeTrigger.h"
#include "game/level/DeathZone.h"
#include "game/level/LevelSelector.h"
#include "game/level/ObjectKiller.h"
#include "game/level/ObjectSpawner.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/TargetCollision.h"
#include "game/level/VolumeTrigger.h"
#include "game/runner/Collectible.h"
#include "game/runner/SpeechBubble.h"

namespace game {

namespace {

// The steps of a pass are the spawning run's own; only the single placements and the quiz
// are for scene events.
void RegisterObjectSpawner(engine::Registry& registry) {
    registry.Register<ObjectSpawner>("ObjectSpawner")
        .Field("player", &ObjectSpawner::player)
        .Field("triangleTemplates", &ObjectSpawner::triangleTemplates)
        .Field("enemyTemplates", &ObjectSpawner::enemyTemplates)
        .Field("otherTemplates", &ObjectSpawner::otherTemplates)
        .Field("otherOffset", &ObjectSpawner::otherOffset)
        .Field("otherRotation", &ObjectSpawner::otherRotation)
        .Field("isOtherActive", &ObjectSpawner::isOtherActive)
        .Field("dressTemplates", &ObjectSpawner::dressTemplates)
        .Field("collectibleTemplates", &ObjectSpawner::collectibleTemplates)
        .Field("triangleOffset", &ObjectSpawner::triangleOffset)
        .Field("enemyOffset", &ObjectSpawner::enemyOffset)
        .Field("dressOffset", &ObjectSpawner::dressOffset)
        .Field("collectibleOffset", &ObjectSpawner::collectibleOffset)
        .Field("sideTemplates", &ObjectSpawner::sideTemplates)
        .Field("sideOffset", &ObjectSpawner::sideOffset)
        .Field("sideRotation", &ObjectSpawner::sideRotation)
        .Field("fixedSideObjects", &ObjectSpawner::fixedSideObjects)
        .Field("sideObjectMax", &ObjectSpawner::sideObjectMax)
        .Field("spawnedObjectCount", &ObjectSpawner::spawnedObjectCount)
        .Field("decorationTemplates", &ObjectSpawner::decorationTemplates)
        .Field("decorationOffset", &ObjectSpawner::decorationOffset)
        .Field("spawnObstaclePosition", &ObjectSpawner::spawnObstaclePosition)
        .Field("spawnObstaclePosition2", &ObjectSpawner::spawnObstaclePosition2)
        .Field("spawnObstaclePosition3", &ObjectSpawner::spawnObstaclePosition3)
        .Field("spawnObstaclePosition4", &ObjectSpawner::spawnObstaclePosition4)
        .Field("spawnRange", &ObjectSpawner::spawnRange)
        .Field("currentPos", &ObjectSpawner::currentPos)
        .Field("collectibleSpawnRange", &ObjectSpawner::collectibleSpawnRange)
        .Field("triangleSpacing", &ObjectSpawner::triangleSpacing)
        .Field("enemySpacing", &ObjectSpawner::enemySpacing)
        .Field("dressSpacing", &ObjectSpawner::dressSpacing)
        .Field("otherSpacing", &ObjectSpawner::otherSpacing)
        .Field("objectSpacing", &ObjectSpawner::objectSpacing)
        .Field("objectSpacingLeft", &ObjectSpawner::objectSpacingLeft)
        .Field("collectibleSpacing", &ObjectSpawner::collectibleSpacing)
        .Field("decorationSpacing", &ObjectSpawner::decorationSpacing)
        .Field("minSpawnToPlayer", &ObjectSpawner::minSpawnToPlayer)
        .Field("platformHalfLength", &ObjectSpawner::platformHalfLength)
        .Field("counter", &ObjectSpawner::counter)
        .Field("counterIncrement", &ObjectSpawner::counterIncrement)
        .Field("triangleSpacingIncrement", &ObjectSpawner::triangleSpacingIncrement)
        .Field("enemySpacingIncrement", &ObjectSpawner::enemySpacingIncrement)
        .Field("dressSpacingIncrement", &ObjectSpawner::dressSpacingIncrement)
        .Field("collectibleSpacingIncrement", &ObjectSpawner::collectibleSpacingIncrement)
        .Field("objectSpacingIncrement", &ObjectSpawner::objectSpacingIncrement)
        .Field("objectSpacingLeftIncrement", &ObjectSpawner::objectSpacingLeftIncrement)
        .Field("decorationSpacingIncrement", &ObjectSpawner::decorationSpacingIncrement)
        .Field("otherSpacingIncrement", &ObjectSpawner::otherSpacingIncrement)
        .Field("spawnLeft", &ObjectSpawner::spawnLeft)
        .Field("firstPass", &ObjectSpawner::firstPass)
        .Field("_gatherables", &ObjectSpawner::_gatherables)
        .Field("_sideObjects", &ObjectSpawner::_sideObjects)
        .Field("capitals", &ObjectSpawner::capitals)
        .Field("countrynames", &ObjectSpawner::countrynames)
        .Field("spawnedQuestion", &ObjectSpawner::spawnedQuestion)
        .Field("spawnedAnswer", &ObjectSpawner::spawnedAnswer)
        .Field("randTextIndex", &ObjectSpawner::randTextIndex)
        .Method("SpawnTriangles", &ObjectSpawner::SpawnTriangles)
        .Method("SpawnEnemies", &ObjectSpawner::SpawnEnemies)
        .Method("SpawnDresses", &ObjectSpawner::SpawnDresses)
        .Method("SpawnDecorationObjects", &ObjectSpawner::SpawnDecorationObjects)
        .Method("InitializeRandomText", &ObjectSpawner::InitializeRandomText)
        .Method("SpawnRandomText", &ObjectSpawner::SpawnRandomText);
}

// Code events (mission reports, praise texts) are wired by code, so only the scene's fields
// are registered.
void RegisterVolumeTriggers(engine::Registry& registry) {
    registry.Register<VolumeTrigger>("VolumeTrigger")
        .Field("state", &VolumeTrigger::state)
        .Field("OnVolumeEnterEvent", &VolumeTrigger::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &VolumeTrigger::OnVolumeExitEvent)
        .Field("missionType", &VolumeTrigger::missionType);
    registry.Register<AnyVolumeTrigger>("AnyVolumeTrigger")
        .Field("state", &AnyVolumeTrigger::state)
        .Field("OnVolumeEnterEvent", &AnyVolumeTrigger::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &AnyVolumeTrigger::OnVolumeExitEvent);
    registry.Register<BridgeTrigger>("BridgeTrigger")
        .Field("state", &BridgeTrigger::state)
        .Field("OnVolumeEnterEvent", &BridgeTrigger::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &BridgeTrigger::OnVolumeExitEvent)
        .Field("missionType", &BridgeTrigger::missionType);
}

void RegisterContactTriggers(engine::Registry& registry) {
    registry.Register<SimpleTrigger>("SimpleTrigger")
        .Field("triggerBody", &SimpleTrigger::triggerBody)
        .Field("onTriggerEnter", &SimpleTrigger::onTriggerEnter);
    registry.Register<ActivateObject>("ActivateObject")
        .Field("onPressedEvent", &ActivateObject::onPressedEvent)
        .Field("colliderTag", &ActivateObject::colliderTag);
    registry.Register<TargetCollision>("TargetCollision")
        .Field("onCollisionEvent", &TargetCollision::onCollisionEvent)
        .Field("colliderTag", &TargetCollision::colliderTag);
    registry.Register<ObjectKiller>("ObjectKiller")
        .Field("onCollisionEvent", &ObjectKiller::onCollisionEvent)
        .Field("colliderTag", &ObjectKiller::colliderTag);
    registry.Register<DeathZone>("DeathZone");
}

}  // namespace

void RegisterLevelTypes(engine::Registry& registry) {
    RegisterObjectSpawner(registry);
    RegisterVolumeTriggers(registry);
    RegisterContactTriggers(registry);
    registry.Register<LevelSelector>("LevelSelector").Field("levels", &LevelSelector::levels);
}

}  // namespace game
