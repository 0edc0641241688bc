/*
 * Describes the physics components to the reflection registry: each type is entered under a string
 * name with pointers to its members, and the four concrete colliders name Collider as their base.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"

namespace engine {

// Called from RegisterEngineTypes.
void RegisterPhysicsTypes(Registry& registry) {
    // The strings are independent of the C++ names, so renaming a member needs only its pointer
    // changed here, while editing a string changes the name the registry is given.
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
    // The derived colliders below list just their own fields beside Base<Collider>(), so isTrigger
    // and center are described in this one place.
    registry.Register<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    registry.Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    registry.Register<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    registry.Register<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("size", &MeshCollider::size)
        .Field("points", &MeshCollider::points);
}

}  // namespace engine
