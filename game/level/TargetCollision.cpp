/*
 * Raises one scene event from two physics callbacks: a solid contact is matched against the tag
 * set in the scene, an entering collider against the fixed tag "Prisoner".
 */
#include "game/level/TargetCollision.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

void TargetCollision::Register(engine::Registry& registry) {
    registry.Register<TargetCollision>("TargetCollision")
        .Field("onCollisionEvent", &TargetCollision::onCollisionEvent)
        .Field("colliderTag", &TargetCollision::colliderTag);
}

void TargetCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject->CompareTag(colliderTag)) {
        Log("Target collided with Player");
        onCollisionEvent.Invoke();
    }
    // Reached by contacts of every tag, after the event for a matching one.
    Log("Collision");
}

void TargetCollision::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Prisoner")) onCollisionEvent.Invoke();
}

}  // namespace game
