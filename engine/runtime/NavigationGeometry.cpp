/*
 * Turns a scene's fixed, solid, box-like colliders into boxes for navigation, skipping disabled
 * ones, triggers and those carried by an enabled body.
 */
#include "engine/runtime/NavigationGeometry.h"

#include <glm/common.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// By the component's own flag: while a scene loads, bodies further on have not been enabled yet.
bool CarriedByABody(const Collider& collider) {
    // Starts at the collider's own transform and climbs to the root, so a body on a parent counts
    // too.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
            if (body->enabled()) return true;
    return false;
}

}  // namespace

NavGeometry StaticColliderGeometry(const Scene& scene) {
    NavGeometry geometry;
    for (const Collider* collider : scene.FindObjectsOfType<Collider>()) {
        if (!collider->enabled() || collider->isTrigger || CarriedByABody(*collider)) continue;
        ColliderShape shape = collider->shape();
        if (shape.kind != ColliderShape::Kind::Box &&
            !(shape.kind == ColliderShape::Kind::ConvexHull && shape.points.empty()))
            continue;
        // Halves the scaled size for AddBox: a size of 2 at scale -3 gives 3, as abs removes the
        // mirroring sign.
        const Transform& t = collider->transform();
        geometry.AddBox(t.TransformPoint(collider->center),
                        glm::abs(shape.size * t.lossyScale()) / 2.0f, t.rotation());
    }
    return geometry;
}

}  // namespace engine
