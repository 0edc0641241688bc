// The capsule sweep of the character mover, kept apart from the world's own files.
#include <glm/geometric.hpp>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace physics_detail {

namespace {

// The object a collision object's colliders belong to.
const SceneObject* OwnerOf(const ObjectTag& tag) {
    // `collider` is read only when the tag has no body.
    if (tag.body) return &tag.body->rigidbody->gameObject();
    return &tag.collider->collider->gameObject();
}

// Counts the root itself and objects at any depth below it, so ignoring a character also ignores
// colliders on its children.
bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

// Sweeps an upright capsule and reports the nearest solid collider it would run into. `direction`
// may have any length above the threshold; `maxDistance` alone sets the reach.
std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const Vector3& center, float radius,
                                                    float height, const Vector3& direction,
                                                    float maxDistance, const SceneObject* ignore) {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too.
    if (!(length > 1e-8f) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    Sync();
    // The sweep picks its candidates by their bounding boxes, which must match where the objects
    // are now.
    world_->updateAabbs();
    Vector3 unit = direction / length;
    // Bullet's height lies between the centres of the two caps: height 2 and radius 0.5 give 1. A
    // height of up to twice the radius gives 0, a sphere.
    btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));

    struct Collector : btCollisionWorld::ConvexResultCallback {
        const SceneObject* ignore = nullptr;
        btVector3 along;
        ColliderEntry* found = nullptr;
        btVector3 normal, point;
        // Replaces Bullet's group and mask test, so the tags alone decide what is considered.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ObjectTag* tag =
                TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!tag) return false;
            // A body without solid colliders, or a lone trigger, lets the capsule through.
            if (tag->body ? tag->body->solids.empty() : tag->collider->trigger) return false;
            return !(ignore && IsWithin(*OwnerOf(*tag), *ignore));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            // Brought to world space, where `along` is given.
            btVector3 n = normalInWorldSpace
                              ? result.m_hitNormalLocal
                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                    result.m_hitNormalLocal;
            // Leaving something it already touches is no hit.
            if (n.dot(along) >= 0) return m_closestHitFraction;
            // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 means
            // there is none. Resolve needs it to find the collider that was hit.
            int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderEntry* entry = Resolve(TagOf(result.m_hitCollisionObject), child);
            if (!entry) return m_closestHitFraction;
            found = entry;
            normal = n;
            point = result.m_hitPointLocal;  // world space for a sweep
            // Lowering the fraction makes Bullet pass over farther hits. The early returns leave
            // it unchanged, so a rejected contact does not hide what lies behind it.
            m_closestHitFraction = result.m_hitFraction;
            return result.m_hitFraction;
        }
    } collector;
    collector.ignore = ignore;
    collector.along = ToBt(unit);
    btTransform from(btQuaternion::getIdentity(), ToBt(center));
    btTransform to(btQuaternion::getIdentity(), ToBt(center + unit * maxDistance));
    world_->convexSweepTest(&capsule, from, to, collector);
    if (!collector.found) return std::nullopt;

    RaycastHit hit;
    hit.collider = collector.found->collider;
    hit.gameObject = &hit.collider->gameObject();
    hit.rigidbody = collector.found->body ? collector.found->body->rigidbody : nullptr;
    // The way the capsule's centre travels: a fraction of 0.25 over a reach of 8 gives 2.
    hit.distance = collector.m_closestHitFraction * maxDistance;
    hit.point = FromBt(collector.point);
    // A zero normal cannot be normalised and is passed on as zero.
    hit.normal =
        collector.normal.length2() > 0 ? FromBt(collector.normal.normalized()) : Vector3(0, 0, 0);
    return hit;
}

}  // namespace physics_detail

std::optional<RaycastHit> Physics::CapsuleCast(const Vector3& center, float radius, float height,
                                               const Vector3& direction, float maxDistance,
                                               const SceneObject* ignore) {
    physics_detail::PhysicsWorld* world = ActiveWorld();
    // Without an active world nothing can be hit.
    if (!world) return std::nullopt;
    return world->CapsuleCast(center, radius, height, direction, maxDistance, ignore);
}

}  // namespace engine
