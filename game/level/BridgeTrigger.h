#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"
#include "engine/script/Event.h"
#include "game/flow/MissionType.h"
#include "game/runner/PlayerStateType.h"

namespace game {

// A bridge that shows itself and reports its mission when the runner walks onto it.
class BridgeTrigger : public engine::Component {
public:
    PlayerStateType state = PlayerStateType::WALKING;
    engine::BoundEvent OnVolumeEnterEvent;
    engine::BoundEvent OnVolumeExitEvent;
    MissionType missionType = MissionType::MISSION0;
    engine::Event<int> OnVolumeTrigger;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
