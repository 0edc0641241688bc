/*
 * Sets the kinematic flag on the rigid bodies of a whole object tree and offers that switch to the
 * scene by name.
 */
#include "game/motion/PhysicsModifier.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"

namespace game {

void PhysicsModifier::Register(engine::Registry& registry) {
    registry.Register<PhysicsModifier>("PhysicsModifier")
        .Method("SetRigidbodyState", &PhysicsModifier::SetRigidbodyState);
}

void PhysicsModifier::SetTreeKinematic(engine::SceneObject& root, bool kinematic) {
    // The flag is simply overwritten, so repeating a call changes nothing.
    for (engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>())
        body->isKinematic = kinematic;
}

}  // namespace game
