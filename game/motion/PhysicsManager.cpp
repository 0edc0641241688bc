#include "game/motion/PhysicsManager.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/motion/PhysicsModifier.h"

namespace game {

// Nothing in the game calls it; registered so a scene binding can.
void PhysicsManager::Register(engine::Registry& registry) {
    registry.Register<PhysicsManager>("PhysicsManager")
        .StaticState("instance", &PhysicsManager::instance)
        .Method("SetRigidbodyState", &PhysicsManager::SetRigidbodyState);
}

void PhysicsManager::SetRigidbodyState(bool state) {
    PhysicsModifier::SetTreeKinematic(gameObject(), state);
    gameObject().RequireComponent<engine::Rigidbody>().isKinematic = !state;
}

}  // namespace game
