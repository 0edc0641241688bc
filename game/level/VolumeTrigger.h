#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"
#include "engine/script/Event.h"
#include "game/flow/MissionType.h"
#include "game/runner/PlayerStateType.h"

namespace game {

// A volume that candies pass through: a candy leaving it reports mission 0 and now and then
// floats a praise text.
class VolumeTrigger : public engine::Component {
public:
    PlayerStateType state = PlayerStateType::WALKING;
    engine::BoundEvent OnVolumeEnterEvent;
    engine::BoundEvent OnVolumeExitEvent;
    MissionType missionType = MissionType::MISSION0;
    engine::Event<int> OnVolumeTrigger;
    engine::Event<> OnVolumePassByTrigger;

    static void Register(engine::Registry& registry);

    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
