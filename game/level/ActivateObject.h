#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"

namespace game {

// Fires its scene event when anything tagged "Player" enters the volume.
class ActivateObject : public engine::Component {
public:
    engine::BoundEvent onPressedEvent;
    std::string colliderTag;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
