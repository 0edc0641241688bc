#pragma once

#include "engine/scene/Component.h"

namespace game {

// A volume that raises one more block beside itself each time the object named "Player"
// passes through.
class BuildTrigger : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    float unitOffsetX = 0;
    float unitOffsetY = 0;
    float unitOffsetZ = 0;
    int missionNo = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
