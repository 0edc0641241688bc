#include "game/level/ObjectKiller.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

void ObjectKiller::Register(engine::Registry& registry) {
    registry.Register<ObjectKiller>("ObjectKiller")
        .Field("onCollisionEvent", &ObjectKiller::onCollisionEvent)
        .Field("colliderTag", &ObjectKiller::colliderTag);
}

void ObjectKiller::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject& hit = *collision.gameObject;
    // Killing the ragdoll waits for the waypoint agents' EnemyController.
    if (hit.CompareTag("Ragdoll")) Log("Ragdoll Hit by Cannon Ball");
    Log("Collided with: " + hit.name);
}

}  // namespace game
