#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"

namespace game {

// A cannon ball: kills the ragdoll enemies it hits and says what it hit.
class ObjectKiller : public engine::Component {
public:
    engine::BoundEvent onCollisionEvent;
    std::string colliderTag;

    static void Register(engine::Registry& registry);

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
