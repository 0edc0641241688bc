/*
 * Reacts to the player entering the trigger by asking the world controller for a block at an
 * offset from it.
 */
#include "game/squad/BuildTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/squad/WorldController.h"

namespace game {

void BuildTrigger::Register(engine::Registry& registry) {
    registry.Register<BuildTrigger>("BuildTrigger")
        .Field("unitOffsetX", &BuildTrigger::unitOffsetX)
        .Field("unitOffsetY", &BuildTrigger::unitOffsetY)
        .Field("unitOffsetZ", &BuildTrigger::unitOffsetZ)
        .Field("missionNo", &BuildTrigger::missionNo);
}

void BuildTrigger::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    // The match is on the exact object name, so renaming the player's object stops the trigger
    // from reacting.
    if (name != "Player") return;
    // The offset is not turned with the trigger: from (10, 0, 5), an offset of (0, 1, 0) gives
    // (10, 1, 5).
    engine::Vector3 at =
        transform().position() + engine::Vector3(unitOffsetX, unitOffsetY, unitOffsetZ);
    WorldController::instance->GenerateBlocks(at.x, at.y, at.z);
    Log("BuildTrigger collided with: " + name);
}

}  // namespace game
