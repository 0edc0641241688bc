#include "game/level/ActivateObject.h"

#include "engine/scene/SceneObject.h"

namespace game {

void ActivateObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    onPressedEvent.Invoke();
    Log("Player onPressedEvent Invoked");
}

}  // namespace game
