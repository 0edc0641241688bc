/*
 * Removes the whole projectile object, not just this component, when something tagged "Player"
 * enters its trigger; whatever else enters leaves it in place.
 */
#include "game/shooter/HurtPlayerByFireBall.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void HurtPlayerByFireBall::Register(engine::Registry& registry) {
    registry.Register<HurtPlayerByFireBall>("HurtPlayerByFireBall");
}

void HurtPlayerByFireBall::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Log("Player hurt..");
    scene().Destroy(gameObject());
}

}  // namespace game
