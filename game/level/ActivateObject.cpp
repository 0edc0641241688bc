/*
 * Turns a contact by an object tagged "Player" into the scene-wired event, then logs it. No state
 * is kept, so each new entry fires the event again.
 */
#include "game/level/ActivateObject.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ActivateObject::Register(engine::Registry& registry) {
    registry.Register<ActivateObject>("ActivateObject")
        .Field("onPressedEvent", &ActivateObject::onPressedEvent)
        .Field("colliderTag", &ActivateObject::colliderTag);
}

void ActivateObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    onPressedEvent.Invoke();
    Log("Player onPressedEvent Invoked");
}

}  // namespace game
