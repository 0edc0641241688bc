#include "game/level/SimpleTrigger.h"

namespace game {

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = triggerBody.Get();
    // Without a chosen body nothing matches, not even a static collider.
    if (!body || other.attachedRigidbody() != body) return;
    onTriggerEnter.Invoke();
}

}  // namespace game
