#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"
#include "engine/script/Event.h"
#include "game/runner/PlayerStateType.h"

namespace game {

// Fires its scene events when the object named "Player" enters or leaves the volume.
class AnyVolumeTrigger : public engine::Component {
public:
    PlayerStateType state = PlayerStateType::WALKING;
    engine::BoundEvent OnVolumeEnterEvent;
    engine::BoundEvent OnVolumeExitEvent;
    engine::Event<int> OnVolumeTrigger;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void LogContact(const std::string& name) const;
};

}  // namespace game
