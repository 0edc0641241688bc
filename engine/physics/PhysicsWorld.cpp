#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "engine/time/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

constexpr float kMinExtent = 1e-3f;          // smallest half size or radius of a shape
constexpr float kSleepLinear = 0.1f;         // m/s
constexpr float kSleepAngular = 0.1f;        // rad/s
constexpr float kFriction = 0.6f;
constexpr float kLongRay = 1e4f;             // an "infinite" ray
constexpr int kFilterGroup = 1;
constexpr int kFilterMask = -1;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform WorldPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

// Unity-style drag (v /= 1 + dt * drag each step) as Bullet damping (v *= (1 - d)^dt).
float DampingFor(float drag, float deltaTime) {
    if (drag <= 0 || deltaTime <= 0) return 0;
    float keep = std::pow(1.0f + deltaTime * drag, -1.0f / deltaTime);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& params, const Vector3& signedScale) {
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

bool BeingRemoved(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().IsBeingRemoved()) return true;
    return false;
}

BodyEntry* BodyOf(const ObjectTag& tag) { return tag.body ? tag.body : tag.collider->body; }

// The pair rule: a trigger pair needs a body on one side, a solid pair a dynamic body.
bool Allowed(const ColliderEntry& a, const ColliderEntry& b) {
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// Whether a query looks at this collision object at all.
bool QueryVisible(const ObjectTag* tag, QueryTriggers triggers) {
    if (!tag) return false;
    if (tag->body) return !tag->body->solids.empty();
    return !(tag->collider->trigger && triggers == QueryTriggers::Ignore);
}

const char* HookName(int kind) {
    static const char* const names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit", "OnCollisionEnter",
                                        "OnCollisionExit"};
    return names[kind];
}

}  // namespace

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectTag* tag0 = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag* tag1 = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!tag0 || !tag1) return false;
    if ((tag0->body && tag0->body->solids.empty()) || (tag1->body && tag1->body->solids.empty())) return false;
    BodyEntry* body0 = BodyOf(*tag0);
    BodyEntry* body1 = BodyOf(*tag1);
    if (body0 && body0 == body1) return false;
    bool trigger0 = tag0->collider && tag0->collider->trigger;
    bool trigger1 = tag1->collider && tag1->collider->trigger;
    if (trigger0 || trigger1) return body0 || body1;
    return (body0 && !body0->kinematic) || (body1 && !body1->kinematic);
}

PhysicsWorld::PhysicsWorld(const Time& time, Scene& scene, const Vector3& gravity)
    : time_(time),
      scene_(scene),
      gravity_(gravity),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(ToBt(gravity));  // bodies get theirs one by one (useGravity)
}

PhysicsWorld::~PhysicsWorld() {
    Retire();
    for (auto& entry : colliders_)
        if (entry->object) world_->removeCollisionObject(entry->object.get());
    for (auto& entry : bodies_)
        if (entry->inWorld) world_->removeRigidBody(entry->body.get());
    bodies_.clear();
    colliders_.clear();
    retiredShapes_.clear();
}

void PhysicsWorld::Retire() {
    retired_ = true;
    // Components may already be gone (a scene load): only live ones that still point here.
    for (auto& entry : colliders_)
        if (Collider* c = entry->ref.Get(); c && c->entry_ == entry.get()) c->entry_ = nullptr;
    for (auto& entry : bodies_)
        if (Rigidbody* rb = entry->ref.Get(); rb && rb->entry_ == entry.get()) rb->entry_ = nullptr;
}

void PhysicsWorld::AdoptScene() {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        SceneObject& object = t.gameObject();
        if (!object.activeSelf() || object.IsBeingRemoved()) return;
        for (const auto& component : object.components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) AddBody(*rb);
            if (auto* collider = dynamic_cast<Collider*>(component.get())) AddCollider(*collider);
        }
        for (Transform* child : t.children()) walk(*child);
    };
    for (Transform* root : std::vector<Transform*>(scene_.roots())) walk(*root);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->ref = Ref<Collider>(collider);
    entry->id = nextId_++;
    entry->tag.collider = entry.get();
    collider.entry_ = entry.get();
    ColliderEntry& added = *entry;
    added.position = colliders_.insert(colliders_.end(), std::move(entry));
    membershipDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.entry_) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->ref = Ref<Rigidbody>(rigidbody);
    entry->id = nextId_++;
    entry->kinematic = rigidbody.isKinematic;
    entry->tag.body = entry.get();
    rigidbody.entry_ = entry.get();
    BodyEntry& added = *entry;
    added.position = bodies_.insert(bodies_.end(), std::move(entry));
    membershipDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    // The pairs it was in end now; the other sides hear of it if they stay.
    std::vector<PhysicsEvent> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != entry->id && it->first.second != entry->id) {
            ++it;
            continue;
        }
        const PairState& pair = it->second;
        PhysicsEvent event{pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, it->first, pair.a, pair.b,
                           pair.bodyA, pair.bodyB, CurrentVelocity(pair.bodyA.Get()),
                           CurrentVelocity(pair.bodyB.Get()), {}};
        exits.push_back(std::move(event));
        // Whatever rested on it must notice it is gone.
        Collider* other = pair.a.Get() == &collider ? pair.b.Get() : pair.a.Get();
        if (other && other->entry_ && other->entry_->body && other->entry_->body->body)
            other->entry_->body->body->activate(true);
        it = pairs_.erase(it);
    }
    Unplace(*entry);
    EraseCollider(entry);
    FlushRebuilds();
    for (const PhysicsEvent& event : exits) {
        if (retired_) return;
        bool departingIsA = event.a.Get() == &collider;
        Collider* other = departingIsA ? event.b.Get() : event.a.Get();
        if (Remains(other)) DeliverToSide(event, !departingIsA);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry_;
    if (!entry) return;
    if (entry->inWorld) world_->removeRigidBody(entry->body.get());
    entry->inWorld = false;
    for (ColliderEntry* solid : entry->solids) {
        solid->placed = false;
        solid->body = nullptr;
        retiredShapes_.push_back(std::move(solid->shape));
    }
    entry->solids.clear();
    for (auto& c : colliders_)
        if (c->body == entry) Unplace(*c);  // its triggers
    rigidbody.entry_ = nullptr;
    bodies_.erase(entry->position);
    membershipDirty_ = true;
    FlushRebuilds();
}

void PhysicsWorld::EraseCollider(ColliderEntry* entry) {
    if (Collider* c = entry->ref.Get()) c->entry_ = nullptr;
    colliders_.erase(entry->position);
}

void PhysicsWorld::PurgeDead() {
    // Components leave through their disable hooks; this only guards against stragglers.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        BodyEntry* entry = it->get();
        if (entry->ref) {
            ++it;
            continue;
        }
        if (entry->inWorld) world_->removeRigidBody(entry->body.get());
        entry->inWorld = false;
        for (ColliderEntry* solid : entry->solids) {
            solid->placed = false;
            solid->body = nullptr;
            retiredShapes_.push_back(std::move(solid->shape));
        }
        for (auto& c : colliders_)
            if (c->body == entry) Unplace(*c);
        it = bodies_.erase(it);
        membershipDirty_ = true;
    }
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        ColliderEntry* entry = it->get();
        if (entry->ref) {
            ++it;
            continue;
        }
        std::erase_if(pairs_, [&](const auto& pair) {
            return pair.first.first == entry->id || pair.first.second == entry->id;
        });
        Unplace(*entry);
        it = colliders_.erase(it);
    }
}

BodyEntry* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->entry_ && rb->IsActiveAndEnabled()) return rb->entry_;
    return nullptr;
}

bool PhysicsWorld::Remains(const Collider* collider) const {
    if (!collider || !collider->IsAlive() || !collider->entry_ || !collider->IsActiveAndEnabled()) return false;
    const SceneObject& object = collider->gameObject();
    return object.activeInHierarchy() && !BeingRemoved(object);
}

ColliderEntry* PhysicsWorld::Resolve(const ObjectTag* tag, int childIndex) {
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const auto& solids = tag->body->solids;
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
    return solids[static_cast<size_t>(childIndex)];
}

Vector3 PhysicsWorld::CurrentVelocity(const Rigidbody* body) {
    return body && !body->isKinematic ? body->velocity : Vector3(0, 0, 0);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
}

// --- Keeping up with the scene ---------------------------------------------------------------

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
    PurgeDead();
    for (auto& body : bodies_) SyncBodyProps(*body);
    for (auto& collider : colliders_) SyncCollider(*collider);
    membershipDirty_ = false;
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
        entry.rebuild = true;
        for (auto& c : colliders_)
            if (c->body == &entry) c->needsReplace = true;
    }
    if (entry.rebuild || !entry.body) return;
    BodyProps props{rb.mass, rb.useGravity, rb.freezeRotation, rb.drag, rb.angularDrag,
                    time_.fixedDeltaTime, gravity_};
    if (!entry.props || *entry.props != props) ApplyBodyProps(entry, props);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& t = collider.transform();
    unsigned long long version = t.version();
    bool moved = version != entry.version;
    entry.version = version;

    BodyEntry* owner = (membershipDirty_ || moved || !entry.placed) ? FindOwner(collider) : entry.body;
    bool trigger = collider.isTrigger;
    ColliderShape params = collider.shape();
    if (entry.placed && !moved && !entry.needsReplace && owner == entry.body && trigger == entry.trigger &&
        collider.center == entry.center && params == entry.params)
        return;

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

    bool same = entry.placed && !entry.needsReplace && owner == entry.body && trigger == entry.trigger &&
                params == entry.params && collider.center == entry.center && scale == entry.scale &&
                localPosition == entry.localPosition && localRotation == entry.localRotation;
    if (same) {
        if (moved && entry.object) entry.object->setWorldTransform(WorldPose(t));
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
        entry.body->rebuild = true;
        return;
    }
    entry.ownCompound = std::make_unique<btCompoundShape>();
    entry.ownCompound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(entry.localPosition)),
                                     entry.shape.get());
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.ownCompound.get());
    object.setUserPointer(&entry.tag);
    object.setFriction(kFriction);
    int flags = entry.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // A body's trigger follows the body and always looks for overlaps; a static object rests.
    object.forceActivationState(entry.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setWorldTransform(WorldPose(entry.collider->transform()));
    world_->addCollisionObject(&object, kFilterGroup, kFilterMask);
}

void PhysicsWorld::Unplace(ColliderEntry& entry) {
    if (!entry.placed) return;
    if (entry.object) {
        world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
        entry.ownCompound.reset();
    } else if (entry.body) {
        std::erase(entry.body->solids, &entry);
        entry.body->rebuild = true;
    }
    // A body's compound may still point at the shape until the body is rebuilt.
    retiredShapes_.push_back(std::move(entry.shape));
    entry.placed = false;
    entry.body = nullptr;
}

void PhysicsWorld::FlushRebuilds() {
    for (auto& body : bodies_)
        if (body->rebuild) RebuildBody(*body);
    retiredShapes_.clear();
}

void PhysicsWorld::RebuildBody(BodyEntry& entry) {
    Rigidbody& rb = *entry.rigidbody;
    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* solid : entry.solids)
        compound->addChildShape(btTransform(ToBt(solid->localRotation), ToBt(solid->localPosition)),
                                solid->shape.get());
    if (!entry.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(1, 1, 1));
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
    if (entry.inWorld) world_->removeRigidBody(&body);
    entry.inWorld = false;
    body.setCollisionShape(compound.get());
    entry.compound = std::move(compound);  // the old one is no longer referenced

    entry.kinematic = rb.isKinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (entry.kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    ApplyBodyProps(entry, BodyProps{rb.mass, rb.useGravity, rb.freezeRotation, rb.drag, rb.angularDrag,
                                    time_.fixedDeltaTime, gravity_});
    world_->addRigidBody(&body, kFilterGroup, kFilterMask);
    entry.inWorld = true;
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
    if (kinematicFlag) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    body.setGravity(props.useGravity && !entry.kinematic ? ToBt(props.gravity) : btVector3(0, 0, 0));
    body.setDamping(DampingFor(props.drag, props.deltaTime), DampingFor(props.angularDrag, props.deltaTime));
    body.setAngularFactor(props.freezeRotation ? 0.0f : 1.0f);
    if (props.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    entry.props = props;
}

// --- The step --------------------------------------------------------------------------------

void PhysicsWorld::ApplyDynamics() {
    for (auto& entry : bodies_) {
        Rigidbody& rb = *entry->rigidbody;
        if (!entry->inWorld) continue;
        if (entry->kinematic) {
            rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ = {};
            const btRigidBody& body = *entry->body;
            btVector3 move = body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin();
            float dt = time_.fixedDeltaTime;
            entry->preStepVelocity = dt > 0 ? FromBt(move / dt) : Vector3(0, 0, 0);
            continue;
        }
        btRigidBody& body = *entry->body;
        if (rb.freezeRotation) rb.angularVelocity = {};
        if (rb.velocity != entry->writtenVelocity) {
            body.setLinearVelocity(ToBt(rb.velocity));
            body.activate();
        }
        if (rb.angularVelocity != entry->writtenAngularVelocity) {
            body.setAngularVelocity(ToBt(rb.angularVelocity));
            body.activate();
        }
        float mass = std::max(rb.mass, 1e-6f);
        Vector3 velocityChange = rb.pendingImpulse_ / mass + rb.pendingVelocityChange_;
        if (velocityChange != Vector3(0, 0, 0)) {
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(velocityChange));
            body.activate();
        }
        Vector3 force = rb.pendingForce_ + rb.pendingAcceleration_ * mass;
        if (force != Vector3(0, 0, 0)) {
            body.applyCentralForce(ToBt(force));
            body.activate();
        }
        rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ = {};
        entry->preStepVelocity = FromBt(body.getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& entry : bodies_) {
        if (!entry->inWorld || entry->kinematic) continue;
        Rigidbody& rb = *entry->rigidbody;
        const btRigidBody& body = *entry->body;
        rb.velocity = FromBt(body.getLinearVelocity());
        rb.angularVelocity = FromBt(body.getAngularVelocity());
        entry->writtenVelocity = rb.velocity;
        entry->writtenAngularVelocity = rb.angularVelocity;
        const btTransform& pose = body.getWorldTransform();
        if (SamePose(pose, entry->writtenPose)) continue;
        Transform& t = rb.transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        entry->writtenPose = pose;
        entry->version = t.version();
    }
}

void PhysicsWorld::Step(float deltaTime) {
    if (retired_) return;
    TakeMoves();
    Sync();
    ApplyDynamics();
    world_->stepSimulation(deltaTime, 0, deltaTime);
    ++steps_;
    WriteBack();
    std::vector<PhysicsEvent> events;
    CollectEvents(events);
    Deliver(events);
}

// --- Events ----------------------------------------------------------------------------------

void PhysicsWorld::CollectEvents(std::vector<PhysicsEvent>& out) {
    struct Touch {
        ColliderEntry* a = nullptr;
        ColliderEntry* b = nullptr;
        bool trigger = false;
        std::vector<Vector3> contacts;
    };
    std::map<PairKey, Touch> touching;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const ObjectTag* tag0 = TagOf(manifold->getBody0());
        const ObjectTag* tag1 = TagOf(manifold->getBody1());
        if (!tag0 || !tag1) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderEntry* e0 = Resolve(tag0, point.m_index0);
            ColliderEntry* e1 = Resolve(tag1, point.m_index1);
            if (!e0 || !e1 || e0 == e1 || !Allowed(*e0, *e1)) continue;
            bool trigger = e0->trigger || e1->trigger;
            // A trigger counts real overlap; a solid pair keeps touching within Bullet's contact
            // threshold, so a resting body does not flicker.
            if (trigger && point.getDistance() > 0) continue;
            if (e0->id > e1->id) std::swap(e0, e1);
            Touch& touch = touching[{e0->id, e1->id}];
            touch.a = e0;
            touch.b = e1;
            touch.trigger = trigger;
            touch.contacts.push_back(FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f));
        }
    }

    auto bodyRef = [](const ColliderEntry* e) { return Ref<Rigidbody>(e->body ? e->body->rigidbody : nullptr); };
    auto preStep = [](const ColliderEntry* e) { return e->body ? e->body->preStepVelocity : Vector3(0, 0, 0); };
    std::vector<PhysicsEvent> enters, stays;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto found = touching.find(it->first);
        if (found != touching.end() && found->second.trigger == it->second.trigger) {
            if (it->second.trigger)
                stays.push_back({EventKind::TriggerStay, it->first, it->second.a, it->second.b, it->second.bodyA,
                                 it->second.bodyB, preStep(found->second.a), preStep(found->second.b), {}});
            ++it;
            continue;
        }
        const PairState& pair = it->second;
        out.push_back({pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, it->first, pair.a, pair.b,
                       pair.bodyA, pair.bodyB, CurrentVelocity(pair.bodyA.Get()), CurrentVelocity(pair.bodyB.Get()),
                       {}});
        it = pairs_.erase(it);
    }
    for (auto& [key, touch] : touching) {
        if (pairs_.contains(key)) continue;
        PairState state{Ref<Collider>(touch.a->collider), Ref<Collider>(touch.b->collider), bodyRef(touch.a),
                        bodyRef(touch.b), touch.trigger};
        pairs_.emplace(key, state);
        enters.push_back({touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key, state.a, state.b,
                          state.bodyA, state.bodyB, preStep(touch.a), preStep(touch.b),
                          touch.trigger ? std::vector<Vector3>{} : std::move(touch.contacts)});
    }
    for (auto& e : enters) out.push_back(std::move(e));
    for (auto& e : stays) out.push_back(std::move(e));
}

bool PhysicsWorld::PairLive(const PhysicsEvent& event) const {
    if (event.kind == EventKind::TriggerExit || event.kind == EventKind::CollisionExit) return true;
    auto it = pairs_.find(event.key);
    return it != pairs_.end() && it->second.a == event.a && it->second.b == event.b;
}

void PhysicsWorld::Deliver(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& event : events) {
        if (retired_) return;
        if (!PairLive(event)) continue;
        DeliverToSide(event, true);
        if (retired_) return;
        if (!PairLive(event)) continue;
        DeliverToSide(event, false);
    }
}

void PhysicsWorld::DeliverToSide(const PhysicsEvent& event, bool sideA) {
    Collider* self = (sideA ? event.a : event.b).Get();
    Collider* other = (sideA ? event.b : event.a).Get();
    if (!self || !other) return;
    Rigidbody* selfBody = (sideA ? event.bodyA : event.bodyB).Get();
    Rigidbody* otherBody = (sideA ? event.bodyB : event.bodyA).Get();

    std::vector<Ref<SceneObject>> recipients{Ref<SceneObject>(self->gameObject())};
    if (selfBody && &selfBody->gameObject() != &self->gameObject()) recipients.emplace_back(selfBody->gameObject());

    Collision collision;
    collision.gameObject = &other->gameObject();
    collision.collider = other;
    collision.rigidbody = otherBody;
    collision.relativeVelocity = sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
    collision.contacts = event.contacts;

    Ref<Collider> otherRef(other);
    int kind = static_cast<int>(event.kind);
    for (const Ref<SceneObject>& recipient : recipients) {
        SceneObject* object = recipient.Get();
        if (!object || !object->activeInHierarchy()) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : object->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (!otherRef || retired_) return;
            scene_.Guarded(*c, HookName(kind), [&] {
                switch (event.kind) {
                    case EventKind::TriggerEnter: c->OnTriggerEnter(*other); break;
                    case EventKind::TriggerStay: c->OnTriggerStay(*other); break;
                    case EventKind::TriggerExit: c->OnTriggerExit(*other); break;
                    case EventKind::CollisionEnter: c->OnCollisionEnter(collision); break;
                    case EventKind::CollisionExit: c->OnCollisionExit(collision); break;
                }
            });
        }
    }
}

// --- Queries ---------------------------------------------------------------------------------

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 QueryTriggers triggers) {
    float length = glm::length(direction);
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
            return QueryVisible(TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_collisionObject;
            int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            if (ColliderEntry* entry = Resolve(TagOf(object), child)) {
                btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                      : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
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
    std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) {
        return x.first.fraction != y.first.fraction ? x.first.fraction < y.first.fraction : x.second < y.second;
    });
    std::vector<RaycastHit> hits;
    for (const auto& [f, id] : sorted) {
        RaycastHit hit;
        hit.collider = f.entry->collider;
        hit.gameObject = &hit.collider->gameObject();
        hit.rigidbody = f.entry->body ? f.entry->body->rigidbody : nullptr;
        hit.distance = f.fraction * distance;
        hit.point = origin + unit * hit.distance;
        btVector3 n = f.normal;
        hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vector3(0, 0, 0);
        hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, QueryTriggers triggers) {
    if (!(radius >= 0)) return {};
    Sync();
    world_->updateAabbs();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Collector : btCollisionWorld::ContactResultCallback {
        QueryTriggers triggers;
        const btCollisionObject* probe = nullptr;
        std::set<ColliderEntry*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object != probe && QueryVisible(TagOf(object), triggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                                 const btCollisionObjectWrapper* wrap1, int, int index1) override {
            if (point.getDistance() > 1e-5f) return 0;
            bool firstIsProbe = wrap0->getCollisionObject() == probe;
            const btCollisionObject* object = firstIsProbe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
            if (ColliderEntry* entry = Resolve(TagOf(object), firstIsProbe ? index1 : index0)) found.insert(entry);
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

// --- Sleep -----------------------------------------------------------------------------------

void PhysicsWorld::Sleep(Rigidbody& rb) {
    rb.velocity = rb.angularVelocity = {};
    BodyEntry* entry = rb.entry_;
    if (!entry || !entry->body || entry->rebuild) {
        rb.sleepRequested_ = true;
        return;
    }
    btRigidBody& body = *entry->body;
    if (entry->kinematic) {
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    }
    entry->writtenVelocity = entry->writtenAngularVelocity = {};
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) {
    const BodyEntry* entry = rb.entry_;
    if (!entry || !entry->body || entry->rebuild) return rb.sleepRequested_;
    return entry->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    rb.sleepRequested_ = false;
    BodyEntry* entry = rb.entry_;
    if (!entry || !entry->body) return;
    if (entry->kinematic)
        entry->body->forceActivationState(DISABLE_DEACTIVATION);
    else
        entry->body->activate(true);
}

}  // namespace engine::physics_detail
