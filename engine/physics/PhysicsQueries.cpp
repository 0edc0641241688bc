/*
 * Answers ray and sphere queries against the Bullet world. Each query first runs Sync, so
 * transforms changed since the last step count, then refreshes the bounds that Bullet uses to pick
 * candidates. A local collector filters objects by tag and maps hits back to collider entries. The
 * results are sorted before they are returned, so their order does not depend on how Bullet walks
 * its objects.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

constexpr float kLongRay = 1e4f;  // an "infinite" ray
// Whether a query looks at this collision object at all.
bool QueryVisible(const ObjectTag* tag, QueryTriggers triggers) {
    if (!tag) return false;
    // A body's object holds only its solids, so the trigger setting does not matter here. Its
    // triggers are separate objects with their own tags and reach the line below.
    if (tag->body) return !tag->body->solids.empty();
    return !(tag->collider->trigger && triggers == QueryTriggers::Ignore);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, QueryTriggers triggers) {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too. A direction of almost no length
    // has no usable unit vector.
    if (!(length > 1e-8f) || !(maxDistance > 0)) return {};
    Sync();
    world_->updateAabbs();
    float distance = std::isfinite(maxDistance) ? maxDistance : kLongRay;
    Vector3 unit = direction / length;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * distance);

    struct Found {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
    };
    struct Collector : btCollisionWorld::RayResultCallback {
        QueryTriggers triggers;
        std::vector<Found> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryVisible(TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                                triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_collisionObject;
            // A compound passes its child index in m_triangleIndex, which tells its colliders
            // apart. A shape held alone brings no shape info and is resolved with -1.
            int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            if (ColliderEntry* entry = Resolve(TagOf(object), child)) {
                // A normal given in the object's frame is rotated into world space; a direction
                // needs no translation.
                btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                      : object->getWorldTransform().getBasis() *
                                                            result.m_hitNormalLocal;
                found.push_back({entry, result.m_hitFraction, normal});
                m_collisionObject = object;
            }
            return m_closestHitFraction;  // keep looking: every hit is wanted
        }
    } collector;
    collector.triggers = triggers;
    world_->rayTest(from, to, collector);

    std::vector<std::pair<Found, unsigned long long>> sorted;
    for (const Found& f : collector.found) sorted.push_back({f, f.entry->id});
    // Hits at the same fraction are ordered by entry id, so ties come out in a fixed order.
    std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
        return x.first.fraction != y.first.fraction ? x.first.fraction < y.first.fraction
                                                    : x.second < y.second;
    });
    std::vector<RaycastHit> hits;
    for (const auto& [f, id] : sorted) {
        RaycastHit hit;
        hit.collider = f.entry->collider;
        hit.gameObject = &hit.collider->gameObject();
        hit.rigidbody = f.entry->body ? f.entry->body->rigidbody : nullptr;
        // The fraction runs from 0 to 1 along the tested ray: 0.25 of a 40 unit ray is 10 units.
        // For an infinite ray it is a share of kLongRay, so 0.25 means 2500.
        hit.distance = f.fraction * distance;
        hit.point = origin + unit * hit.distance;
        btVector3 n = f.normal;
        // A zero normal cannot be normalised, so it is passed on as zero.
        hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vector3(0, 0, 0);
        hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   QueryTriggers triggers) {
    // Rejects negative and NaN radii. Zero is allowed and is raised below to a tiny sphere, so it
    // works as a point test.
    if (!(radius >= 0)) return {};
    Sync();
    world_->updateAabbs();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world; contactTest only compares it
    // with the objects there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Collector : btCollisionWorld::ContactResultCallback {
        QueryTriggers triggers;
        const btCollisionObject* probe = nullptr;
        // A collider can yield several contact points, and the set keeps it once. The set is
        // ordered by address, which is why the entries are sorted by id afterwards.
        std::set<ColliderEntry*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != probe && QueryVisible(TagOf(object), triggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                 int index0, const btCollisionObjectWrapper* wrap1, int,
                                 int index1) override {
            // Bullet can also report points where the shapes are still slightly apart; only a gap
            // of at most 1e-5 counts as touching.
            if (point.getDistance() > 1e-5f) return 0;
            // The probe may arrive on either side, so it is found by address and the child index
            // is taken from the other side.
            bool firstIsProbe = wrap0->getCollisionObject() == probe;
            const btCollisionObject* object =
                firstIsProbe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
            if (ColliderEntry* entry = Resolve(TagOf(object), firstIsProbe ? index1 : index0))
                found.insert(entry);
            return 0;
        }
    } collector;
    collector.triggers = triggers;
    collector.probe = &probe;
    world_->contactTest(&probe, collector);

    std::vector<ColliderEntry*> entries(collector.found.begin(), collector.found.end());
    std::sort(entries.begin(), entries.end(), [](auto* x, auto* y) { return x->id < y->id; });
    std::vector<Collider*> colliders;
    for (ColliderEntry* e : entries) colliders.push_back(e->collider);
    return colliders;
}

}  // namespace engine::physics_detail
