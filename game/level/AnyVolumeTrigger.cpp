#include "game/level/AnyVolumeTrigger.h"

#include "engine/scene/SceneObject.h"
#include "game/level/PlayerStateName.h"

namespace game {

void AnyVolumeTrigger::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name != "Player") return;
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
        "Player State: " + PlayerStateName(Player::instance->state));
}

}  // namespace game
