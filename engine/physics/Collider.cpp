/*
 * Ties collider components to the physics world and describes their geometry to it. Enabling a
 * collider adds it to its scene's world and disabling takes it out; the shape() overrides each
 * fill a ColliderShape with the fields their kind uses.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs, so the nearest body wins; disabled ones are
    // passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* world = scene().service<Physics>().WorldFor(scene())) world->AddCollider(*this);
}

void Collider::OnDisable() {
    // No entry means there is nothing to take out of a world.
    if (!entry_) return;
    if (auto* world = scene().service<Physics>().WorldFor(scene())) world->RemoveCollider(*this);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

// The shape is the convex hull of the points, so hollows in the mesh are filled.
ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    s.size = size;
    s.points = points;
    return s;
}

// The fields shared by the collider types are registered once, here; the others refer to them
// through Base<Collider>().
void Collider::Register(Registry& registry) {
    registry.Register<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
}

void BoxCollider::Register(Registry& registry) {
    registry.Register<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("size", &BoxCollider::size);
}

void SphereCollider::Register(Registry& registry) {
    registry.Register<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Register(Registry& registry) {
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void MeshCollider::Register(Registry& registry) {
    registry.Register<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("size", &MeshCollider::size)
        .Field("points", &MeshCollider::points);
}

}  // namespace engine
