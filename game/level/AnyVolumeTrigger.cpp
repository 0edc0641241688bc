/*
 * Passes the runner's entry and exit on to events wired in the scene, then logs the contact with
 * the runner's state. The runner is recognised by object name, not by tag, and other objects are
 * ignored.
 */
#include "game/level/AnyVolumeTrigger.h"

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/Player.h"

namespace game {

void AnyVolumeTrigger::Register(engine::Registry& registry) {
    registry.Register<AnyVolumeTrigger>("AnyVolumeTrigger")
        .Field("state", &AnyVolumeTrigger::state)
        .Field("OnVolumeEnterEvent", &AnyVolumeTrigger::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &AnyVolumeTrigger::OnVolumeExitEvent)
        .Listeners("OnVolumeTrigger", &AnyVolumeTrigger::OnVolumeTrigger);
}

void AnyVolumeTrigger::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name != "Player") return;
    // The event runs before the log, so the logged state includes any change its listeners made
    // during the call.
    OnVolumeEnterEvent.Invoke();
    LogContact(name);
}

void AnyVolumeTrigger::OnTriggerExit(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name != "Player") return;
    OnVolumeExitEvent.Invoke();
    LogContact(name);
}

void AnyVolumeTrigger::LogContact(const std::string& name) const {
    Log("Any-VolumeTrigger collided with: " + name +
        "Player State: " + engine::EnumName(Player::instance->state));
}

}  // namespace game
