#pragma once

#include "engine/scene/Component.h"

namespace game {

// A tower's volume: a "Runner"-tagged object that enters it loses the level.
class TowerController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
