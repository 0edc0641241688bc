#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// Kills the runner (anything tagged "Player") that enters the volume.
class DeathZone : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
