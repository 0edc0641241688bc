/*
 * Kills the runner while it is inside a visible laser beam. The LineRenderer fetched in Awake
 * doubles as the beam's on/off state, so hiding the line also disarms the volume.
 */
#include "game/shooter/LaserPlayerDetection.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Player.h"
#include "game/shooter/GameEnding.h"

namespace game {

void LaserPlayerDetection::Register(engine::Registry& registry) {
    registry.Register<LaserPlayerDetection>("LaserPlayerDetection")
        .Field("player", &LaserPlayerDetection::player)
        .State("renderer", &LaserPlayerDetection::renderer)
        .Field("gameEnding", &LaserPlayerDetection::gameEnding);
}

void LaserPlayerDetection::Awake() {
    renderer = GetComponent<engine::LineRenderer>();
}

// Tested for as long as the contact lasts, not just on entry, so a beam that comes on over a
// runner already standing in it still kills.
void LaserPlayerDetection::OnTriggerStay(engine::Collider& other) {
    // A runner already dead dies no more: one death, one "Game Over", one failure sound.
    if (renderer->enabled() && &other.gameObject() == player.Get() &&
        !Player::instance->levelFailed)
        Player::instance->ChangePlayerStateToDie();
}

}  // namespace game
