#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <utility>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::physics_detail {

namespace {

constexpr float kMinExtent = 1e-3f;    // smallest half size or radius of a shape
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kFriction = 0.6f;

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Unity-style drag (v /= 1 + dt * drag each step) as Bullet damping (v *= (1 - d)^dt).
float DampingFor(float drag, float deltaTime) {
    if (drag <= 0 || deltaTime <= 0) return 0;
    float keep = std::pow(1.0f + deltaTime * drag, -1.0f / deltaTime);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& params,
                                             const Vector3& signedScale) {
    Vector3 scale = Abs(signedScale);
    auto boxOf = [&](const Vector3& size) {
        Vector3 half = glm::max(0.5f * Abs(size) * scale, Vector3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        float smallest = std::min({half.x, half.y, half.z});
        if (smallest < 2 * box->getMargin()) box->setMargin(smallest * 0.5f);
        return box;
    };
    switch (params.kind) {
        case ColliderShape::Kind::Box:
            return boxOf(params.size);
        case ColliderShape::Kind::Sphere: {
            float r = std::fabs(params.radius) * std::max({scale.x, scale.y, scale.z});
            return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(params.direction, 0, 2);
            float axisScale = scale[axis];
            float radialScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float r = std::max(std::fabs(params.radius) * radialScale, kMinExtent);
            float cylinder = std::max(std::fabs(params.height) * axisScale - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::ConvexHull: {
            if (params.points.empty()) return boxOf(params.size);
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& p : params.points) hull->addPoint(ToBt(p * signedScale), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.005f);
            return hull;
        }
    }
    return boxOf(params.size);
}

// Indices of `points` in breadth-first order of a median split, each part cut across its
// widest axis: every region gets its first objects early, so a tree that takes one leaf at a
// time stays balanced whatever order the scene lists its objects in.
std::vector<size_t> SpreadOrder(const std::vector<btVector3>& points) {
    std::vector<size_t> index(points.size());
    std::iota(index.begin(), index.end(), size_t{0});
    std::vector<size_t> order;
    order.reserve(points.size());
    std::deque<std::pair<size_t, size_t>> parts{{0, points.size()}};
    while (!parts.empty()) {
        auto [begin, end] = parts.front();
        parts.pop_front();
        if (begin >= end) continue;
        btVector3 low = points[index[begin]], high = low;
        for (size_t i = begin; i < end; ++i) {
            low.setMin(points[index[i]]);
            high.setMax(points[index[i]]);
        }
        int axis = (high - low).maxAxis();
        size_t middle = begin + (end - begin) / 2;
        std::nth_element(index.begin() + static_cast<long>(begin),
                         index.begin() + static_cast<long>(middle),
                         index.begin() + static_cast<long>(end),
                         [&](size_t a, size_t b) { return points[a][axis] < points[b][axis]; });
        order.push_back(index[middle]);
        parts.emplace_back(begin, middle);
        parts.emplace_back(middle + 1, end);
    }
    return order;
}

}  // namespace

void PhysicsWorld::TakeMoves() {
    for (auto& entry : bodies_) {
        if (!entry->ref) continue;  // purged by the Sync that follows
        Rigidbody& rb = *entry->rigidbody;
        if (!rb.movePosition_ && !rb.moveRotation_) continue;
        Transform& t = rb.transform();
        if (rb.movePosition_) t.SetPosition(*rb.movePosition_);
        if (rb.moveRotation_) t.SetRotation(*rb.moveRotation_);
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        entry->moving = entry->kinematic && entry->body && !entry->rebuild;
    }
}

void PhysicsWorld::Sync() {
    // A component that is gone left through its disable hook, which marks the membership.
    if (membershipDirty_) PurgeDead();
    for (auto& body : bodies_) SyncBodyProps(*body);
    // A collider's body is looked for again only when it may have another (see ownersDirty_);
    // then, or when some must be placed again, every collider is gone over. Otherwise only new
    // ones and those whose transform changed since the last step are: a scene that spawns and
    // removes bodies every frame does not go over all the others for it.
    ownersStale_ = ownersDirty_ || scene_.parentsVersion() != ownersParents_;
    bool everything = ownersStale_ || replaceDue_;
    for (auto& collider : colliders_) {
        ColliderEntry& entry = *collider;
        if (everything || !entry.placed || entry.transform->version() != entry.version)
            SyncCollider(entry);
        else
            KeepAwakeWhileMoving(entry, false);
    }
    replaceDue_ = false;
    membershipDirty_ = false;
    ownersDirty_ = false;
    ownersParents_ = scene_.parentsVersion();
    FlushRebuilds();
    for (auto& entry : bodies_) {
        bool moving = std::exchange(entry->moving, false);
        if (!entry->body) continue;
        const Transform& t = entry->rigidbody->transform();
        unsigned long long version = t.version();
        if (version == entry->version) continue;
        // Moved by code (or through a parent): teleport. A kinematic MovePosition only sets the
        // target; the step takes the body there with the matching velocity.
        btTransform pose = WorldPose(t);
        entry->body->setWorldTransform(pose);
        RefreshBounds(*entry->body);
        if (moving) {
            entry->writtenPose = pose;
            entry->version = version;
            continue;
        }
        entry->body->setInterpolationWorldTransform(pose);
        if (entry->kinematic) {
            entry->body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            entry->body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        } else {
            entry->body->activate(true);
        }
        entry->writtenPose = pose;
        entry->version = version;
    }
}

void PhysicsWorld::SyncBodyProps(BodyEntry& entry) {
    Rigidbody& rb = *entry.rigidbody;
    if (rb.isKinematic != entry.kinematic) {
        // Changes which pairs may exist: the body and its triggers join again.
        entry.kinematic = rb.isKinematic;
        NeedsRebuild(entry);
        for (ColliderEntry* c : entry.solids) c->needsReplace = true;
        for (ColliderEntry* c : entry.triggers) c->needsReplace = true;
        replaceDue_ = true;
    }
    if (entry.rebuild || !entry.body) return;
    BodyProps props{rb.mass,        rb.useGravity,        rb.freezeRotation, rb.drag,
                    rb.angularDrag, time_.fixedDeltaTime, gravity_};
    if (!entry.props || *entry.props != props) ApplyBodyProps(entry, props);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& t = *entry.transform;
    unsigned long long version = t.version();
    bool moved = version != entry.version;
    entry.version = version;

    BodyEntry* owner = (ownersStale_ || !entry.placed) ? FindOwner(collider) : entry.body;
    bool trigger = collider.isTrigger;
    ColliderShape params = collider.shape();
    if (entry.placed && !moved && !entry.needsReplace && owner == entry.body &&
        trigger == entry.trigger && collider.center == entry.center && params == entry.params) {
        KeepAwakeWhileMoving(entry, false);
        return;
    }

    // Where the shape sits: in the body's frame (through the transforms between the two, so it
    // does not drift as the body moves), or as the centre offset of the collider's own object.
    Vector3 scale = t.lossyScale();
    Vector3 localPosition = collider.center * scale;
    Quaternion localRotation = IdentityRotation();
    if (owner && !trigger) {
        const Transform* ownerTransform = &owner->rigidbody->transform();
        Vector3 p(0, 0, 0);
        Quaternion r = IdentityRotation();
        for (const Transform* step = &t; step && step != ownerTransform; step = step->parent()) {
            p = step->localRotation() * (step->localScale() * p) + step->localPosition();
            r = step->localRotation() * r;
        }
        p *= ownerTransform->lossyScale();
        localPosition = p + r * (collider.center * scale);
        localRotation = r;
    }

    bool same = entry.placed && !entry.needsReplace && owner == entry.body &&
                trigger == entry.trigger && params == entry.params &&
                collider.center == entry.center && scale == entry.scale &&
                localPosition == entry.localPosition && localRotation == entry.localRotation;
    if (same) {
        if (moved && entry.object) entry.object->setWorldTransform(WorldPose(t));
        KeepAwakeWhileMoving(entry, moved);
        return;
    }
    Unplace(entry);
    entry.body = owner;
    entry.trigger = trigger;
    entry.params = std::move(params);
    entry.center = collider.center;
    entry.scale = scale;
    entry.localPosition = localPosition;
    entry.localRotation = localRotation;
    entry.needsReplace = false;
    Place(entry);
}

void PhysicsWorld::Place(ColliderEntry& entry) {
    entry.shape = BuildShape(entry.params, entry.scale);
    entry.placed = true;
    if (entry.body && !entry.trigger) {
        entry.body->solids.push_back(&entry);
        NeedsRebuild(*entry.body);
        return;
    }
    if (entry.body) entry.body->triggers.push_back(&entry);
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    // The centre offset needs a compound around the shape; without one the shape stands alone,
    // which spares Bullet a compound's bounds on every move.
    if (entry.localPosition == Vector3(0, 0, 0)) {
        object.setCollisionShape(entry.shape.get());
    } else {
        entry.ownCompound = std::make_unique<btCompoundShape>();
        entry.ownCompound->addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBt(entry.localPosition)), entry.shape.get());
        object.setCollisionShape(entry.ownCompound.get());
    }
    object.setUserPointer(&entry.tag);
    object.setFriction(kFriction);
    int flags =
        entry.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // A body's trigger follows the body and always looks for overlaps; a static object rests.
    object.forceActivationState(entry.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setWorldTransform(WorldPose(entry.collider->transform()));
    QueueJoin(object);
}

void PhysicsWorld::Unplace(ColliderEntry& entry) {
    if (!entry.placed) return;
    if (entry.object) {
        Leave(*entry.object);
        entry.object.reset();
        entry.ownCompound.reset();
        if (entry.body) std::erase(entry.body->triggers, &entry);
    } else if (entry.body) {
        std::erase(entry.body->solids, &entry);
        NeedsRebuild(*entry.body);
    }
    // A body's compound may still point at the shape until the body is rebuilt.
    retiredShapes_.push_back(std::move(entry.shape));
    entry.placed = false;
    entry.body = nullptr;
}

void PhysicsWorld::NeedsRebuild(BodyEntry& entry) {
    entry.rebuild = true;
    if (entry.queued) return;
    entry.queued = true;
    rebuilds_.push_back(&entry);
}

void PhysicsWorld::Forget(BodyEntry& entry) {
    if (entry.queued) std::erase(rebuilds_, &entry);
}

void PhysicsWorld::FlushRebuilds() {
    // In joining order, as the bodies would be met in the world's list.
    std::vector<BodyEntry*> due = std::exchange(rebuilds_, {});
    std::sort(due.begin(), due.end(),
              [](const BodyEntry* a, const BodyEntry* b) { return a->id < b->id; });
    for (BodyEntry* body : due) {
        body->queued = false;
        if (body->rebuild) RebuildBody(*body);
    }
    retiredShapes_.clear();
    FlushJoins();
}

void PhysicsWorld::KeepAwakeWhileMoving(ColliderEntry& entry, bool moved) {
    // A resting object that code moves is kept awake while it moves, so Bullet meets it in its
    // own pass and order (and pairs it with resting bodies); once it stops it rests again and
    // costs nothing.
    if (!entry.object || entry.body || moved == entry.awake) return;
    entry.object->forceActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
    entry.awake = moved;
    if (!moved) entry.boundsAround.reset();
}

void PhysicsWorld::DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!object->isActive()) continue;
        const ObjectTag* tag = TagOf(object);
        if (object->isStaticObject() && tag && tag->collider)
            RefreshTurnableBounds(*this, *object, *tag->collider);
        else
            updateSingleAabb(object);
    }
}

void PhysicsWorld::RefreshTurnableBounds(btCollisionWorld& world, btCollisionObject& object,
                                         ColliderEntry& entry) {
    // The bounds only bound: pairs come from the shapes' contacts, so looser ones change no
    // event. They are handed over every step all the same: an object whose bounds Bullet stops
    // hearing of moves to its tree of resting ones, and thousands doing so in one step (spinners
    // that stopped costing anything) would be slotted in there one by one, in a row.
    const btVector3& position = object.getWorldTransform().getOrigin();
    if (entry.boundsAround != position) {
        entry.boundsAround = position;
        btVector3 center;
        btScalar radius = 0;
        object.getCollisionShape()->getBoundingSphere(center, radius);
        btScalar reach = center.length() + radius + gContactBreakingThreshold;
        entry.boundsMin = position - btVector3(reach, reach, reach);
        entry.boundsMax = position + btVector3(reach, reach, reach);
    }
    world.getBroadphase()->setAabb(object.getBroadphaseHandle(), entry.boundsMin, entry.boundsMax,
                                   world.getDispatcher());
}

void PhysicsWorld::RefreshBounds(btCollisionObject& object) {
    // Bullet recomputes the bounds of active objects only; a resting one we moved needs it here.
    if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
}

void PhysicsWorld::QueueJoin(btCollisionObject& object) {
    joining_.push_back(&object);
}

void PhysicsWorld::Leave(btCollisionObject& object) {
    if (auto queued = std::find(joining_.begin(), joining_.end(), &object);
        queued != joining_.end()) {
        joining_.erase(queued);
        return;
    }
    if (btRigidBody* body = btRigidBody::upcast(&object))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(&object);
}

void PhysicsWorld::FlushJoins() {
    // Few at a time (the usual spawn) keep their order, so small scenes step as they always did.
    constexpr size_t kSpreadFrom = 64;
    std::vector<btCollisionObject*> joining = std::exchange(joining_, {});
    auto add = [this](btCollisionObject* object) {
        if (btRigidBody* body = btRigidBody::upcast(object))
            world_->addRigidBody(body, kFilterGroup, kFilterMask);
        else
            world_->addCollisionObject(object, kFilterGroup, kFilterMask);
    };
    if (joining.size() < kSpreadFrom) {
        for (btCollisionObject* object : joining) add(object);
        return;
    }
    std::vector<btVector3> points;
    points.reserve(joining.size());
    for (const btCollisionObject* object : joining)
        points.push_back(object->getWorldTransform().getOrigin());
    std::vector<size_t> spread = SpreadOrder(points);
    world_->BeginJoins();
    for (size_t i : spread) add(joining[i]);
    world_->ListBodiesInQueueOrder(spread);
}

void PhysicsWorld::DynamicsWorld::BeginJoins() {
    joinedFrom_ = m_collisionObjects.size();
    movingJoinedFrom_ = m_nonStaticRigidBodies.size();
}

void PhysicsWorld::DynamicsWorld::ListBodiesInQueueOrder(const std::vector<size_t>& queued) {
    // Bullet appends what it takes in: one object each, or the places are not known.
    if (m_collisionObjects.size() - joinedFrom_ != static_cast<int>(queued.size())) return;
    auto place = [&](const btCollisionObject* object) {
        return queued[static_cast<size_t>(object->getWorldArrayIndex() - joinedFrom_)];
    };
    auto byPlace = [&](const btCollisionObject* a, const btCollisionObject* b) {
        return place(a) < place(b);
    };
    if (m_nonStaticRigidBodies.size() > movingJoinedFrom_)
        std::sort(&m_nonStaticRigidBodies[movingJoinedFrom_],
                  &m_nonStaticRigidBodies[0] + m_nonStaticRigidBodies.size(), byPlace);
    // The bodies take the places bodies took, so resting objects keep theirs.
    std::vector<int> slots;
    std::vector<btCollisionObject*> bodies;
    for (int i = joinedFrom_; i < m_collisionObjects.size(); ++i) {
        if (!btRigidBody::upcast(m_collisionObjects[i])) continue;
        slots.push_back(i);
        bodies.push_back(m_collisionObjects[i]);
    }
    std::sort(bodies.begin(), bodies.end(), byPlace);
    for (size_t k = 0; k < slots.size(); ++k) {
        m_collisionObjects[slots[k]] = bodies[k];
        bodies[k]->setWorldArrayIndex(slots[k]);
    }
}

void PhysicsWorld::RebuildBody(BodyEntry& entry) {
    Rigidbody& rb = *entry.rigidbody;
    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* solid : entry.solids)
        compound->addChildShape(btTransform(ToBt(solid->localRotation), ToBt(solid->localPosition)),
                                solid->shape.get());
    if (!entry.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(),
                                                      btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        entry.body = std::make_unique<btRigidBody>(info);
        entry.body->setUserPointer(&entry.tag);
        entry.body->setFlags(entry.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const Transform& t = rb.transform();
        btTransform pose = WorldPose(t);
        entry.body->setWorldTransform(pose);
        entry.body->setInterpolationWorldTransform(pose);
        entry.writtenPose = pose;
        entry.version = t.version();
        entry.body->setLinearVelocity(ToBt(rb.velocity));
        entry.body->setAngularVelocity(ToBt(rb.angularVelocity));
        entry.writtenVelocity = rb.velocity;
        entry.writtenAngularVelocity = rb.angularVelocity;
    }
    btRigidBody& body = *entry.body;
    if (entry.inWorld) Leave(body);
    entry.inWorld = false;
    // A body of one solid at its own origin holds that shape itself: Bullet then skips a
    // compound's bounds and dispatch every step, with the same contacts.
    bool single = entry.solids.size() == 1 && entry.solids[0]->localPosition == Vector3(0, 0, 0) &&
                  entry.solids[0]->localRotation == IdentityRotation();
    body.setCollisionShape(single ? entry.solids[0]->shape.get() : compound.get());
    entry.compound = std::move(compound);  // the old one is no longer referenced

    entry.kinematic = rb.isKinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (entry.kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    ApplyBodyProps(entry, BodyProps{rb.mass, rb.useGravity, rb.freezeRotation, rb.drag,
                                    rb.angularDrag, time_.fixedDeltaTime, gravity_});
    // A kinematic body without a solid can push nothing and code places it: it stays out of
    // Bullet's world, so a heap of them (a carried stack) costs the broadphase nothing.
    entry.inWorld = !(entry.kinematic && entry.solids.empty());
    if (entry.inWorld) QueueJoin(body);
    if (!entry.kinematic) body.activate(true);
    entry.rebuild = false;
    if (rb.sleepRequested_) {
        rb.sleepRequested_ = false;
        Sleep(rb);
    }
}

void PhysicsWorld::ApplyBodyProps(BodyEntry& entry, const BodyProps& props) {
    btRigidBody& body = *entry.body;
    bool kinematicFlag = body.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        float mass = std::max(props.mass, 1e-6f);
        btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube, for a body without solids
        if (entry.solids.size() == 1 && entry.solids[0]->localPosition == Vector3(0, 0, 0) &&
            entry.solids[0]->localRotation == IdentityRotation())
            entry.solids[0]->shape->calculateLocalInertia(mass, inertia);
        else if (!entry.solids.empty())
            entry.compound->calculateLocalInertia(mass, inertia);  // from the bounding box
        body.setMassProps(mass, inertia);
    }
    // setMassProps marks a massless body static; a kinematic body keeps its own flag too.
    if (kinematicFlag)
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    body.setGravity(props.useGravity && !entry.kinematic ? ToBt(props.gravity)
                                                         : btVector3(0, 0, 0));
    body.setDamping(DampingFor(props.drag, props.deltaTime),
                    DampingFor(props.angularDrag, props.deltaTime));
    body.setAngularFactor(props.freezeRotation ? 0.0f : 1.0f);
    if (props.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    entry.props = props;
}

}  // namespace engine::physics_detail
