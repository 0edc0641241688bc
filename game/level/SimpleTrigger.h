#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/BoundEvent.h"

namespace game {

// Fires its scene event when one chosen body enters the volume.
class SimpleTrigger : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> triggerBody;
    engine::BoundEvent onTriggerEnter;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
