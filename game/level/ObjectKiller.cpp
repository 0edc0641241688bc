/*
 * Reacts to collisions: an object tagged Ragdoll is killed through its EnemyController, and the
 * name of whatever was hit is logged either way.
 */
#include "game/level/ObjectKiller.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/shooter/EnemyController.h"

namespace game {

void ObjectKiller::Register(engine::Registry& registry) {
    registry.Register<ObjectKiller>("ObjectKiller")
        .Field("onCollisionEvent", &ObjectKiller::onCollisionEvent)
        .Field("colliderTag", &ObjectKiller::colliderTag);
}

void ObjectKiller::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject& hit = *collision.gameObject;
    if (hit.CompareTag("Ragdoll")) {
        Log("Ragdoll Hit by Cannon Ball");
        // The tag is the only test made, so whatever carries it needs an EnemyController too.
        hit.RequireComponent<EnemyController>().Die();
    }
    Log("Collided with: " + hit.name);
}

}  // namespace game
