#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"
#include "engine/script/Event.h"
#include "game/flow/GameManager.h"
#include "game/runner/Player.h"

namespace game {

// A bridge that shows itself and reports its mission when the runner walks onto it.
class BridgeTrigger : public engine::Component {
public:
    Player::PlayerStateType state = Player::PlayerStateType::WALKING;
    engine::BoundEvent OnVolumeEnterEvent;
    engine::BoundEvent OnVolumeExitEvent;
    GameManager::MissionType missionType = GameManager::MissionType::MISSION0;
    engine::Event<int> OnVolumeTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
