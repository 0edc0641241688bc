#include "game/level/SimpleTrigger.h"

#include "engine/reflect/Registry.h"

namespace game {

void SimpleTrigger::Register(engine::Registry& registry) {
    registry.Register<SimpleTrigger>("SimpleTrigger")
        .Field("triggerBody", &SimpleTrigger::triggerBody)
        .Field("onTriggerEnter", &SimpleTrigger::onTriggerEnter);
}

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = triggerBody.Get();
    // Without a chosen body nothing matches, not even a static collider.
    if (!body || other.attachedRigidbody() != body) return;
    onTriggerEnter.Invoke();
}

}  // namespace game
