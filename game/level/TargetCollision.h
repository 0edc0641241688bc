#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"

namespace game {

// Fires its scene event on a solid contact with the chosen tag, or when a prisoner enters.
class TargetCollision : public engine::Component {
public:
    engine::BoundEvent onCollisionEvent;
    std::string colliderTag;

    static void Register(engine::Registry& registry);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
