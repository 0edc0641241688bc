/*
 * Handles the runner's steps on and off a bridge. Entry keeps a fixed order: mission report, scene
 * event, runner state, then the bridge's own renderer. Exit fires its scene event and asks for
 * WALKING again. The runner is matched by object name, and both handlers need Player::instance;
 * entry needs GameManager::instance too.
 */
#include "game/level/BridgeTrigger.h"

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/runner/Player.h"

namespace game {

void BridgeTrigger::Register(engine::Registry& registry) {
    registry.Register<BridgeTrigger>("BridgeTrigger")
        .Field("state", &BridgeTrigger::state)
        .Field("OnVolumeEnterEvent", &BridgeTrigger::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &BridgeTrigger::OnVolumeExitEvent)
        .Field("missionType", &BridgeTrigger::missionType)
        .Listeners("OnVolumeTrigger", &BridgeTrigger::OnVolumeTrigger);
}

void BridgeTrigger::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name != "Player") return;
    // One more listener per walk onto the bridge: the n-th walk reports the mission n times.
    OnVolumeTrigger.Add(&*GameManager::instance, &GameManager::HandleMissionProgress);
    OnVolumeTrigger.Raise(static_cast<int>(missionType));
    OnVolumeEnterEvent.Invoke();
    // Comes after both events, so JOGBOX is requested last, over any state their listeners asked
    // for during the calls.
    Player::instance->ChangePlayerState(PlayerStateType::JOGBOX);
    // The exit handler does not switch the renderer off again, so the bridge is left showing after
    // the first walk.
    gameObject().RequireComponent<engine::MeshRenderer>().SetEnabled(true);
    Log("BridgeTrigger collided with: " + name +
        "Player State: " + engine::EnumName(Player::instance->state));
}

void BridgeTrigger::OnTriggerExit(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name != "Player") return;
    OnVolumeExitEvent.Invoke();
    Player::instance->ChangePlayerState(PlayerStateType::WALKING);
    Log("VolumeTrigger collided with: " + name +
        "Player State: " + engine::EnumName(Player::instance->state));
}

}  // namespace game
