/*
 * Mirrors scene components into a Bullet world: each Collider or Rigidbody that joins gets an
 * entry, held in an ordered list, and the component points back to it through entry_. A null
 * entry_ therefore means "not in the simulation", and the add, remove and query methods test it
 * first. Joining only records an entry and raises dirty flags or asks for a rebuild, while leaving
 * takes the Bullet side apart before the entry is freed. Bullet callbacks find their way back to
 * entries through the ObjectTag attached to each collision object.
 */
#include "engine/physics/PhysicsWorld.h"

#include <functional>

#include "engine/physics/BulletBridge.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

// Climbs from the object to its root, so a child counts as being removed as soon as an ancestor
// is, even if its own flag is not set.
bool BeingRemoved(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().IsBeingRemoved()) return true;
    return false;
}

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                   btBroadphaseProxy* proxy1) const {
    const ObjectTag* tag0 = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag* tag1 = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!tag0 || !tag1) return false;
    // A body without solids has nothing to touch with, so it forms no pairs.
    if ((tag0->body && tag0->body->solids.empty()) || (tag1->body && tag1->body->solids.empty()))
        return false;
    BodyEntry* body0 = BodyOf(*tag0);
    BodyEntry* body1 = BodyOf(*tag1);
    if (body0 && body0 == body1) return false;
    bool trigger0 = tag0->collider && tag0->collider->trigger;
    bool trigger1 = tag1->collider && tag1->collider->trigger;
    // A trigger needs a body on at least one side: trigger against kinematic body pairs, trigger
    // against a collider with no body does not.
    if (trigger0 || trigger1) return body0 || body1;
    // Solids need at least one non-kinematic body, since otherwise neither side could be pushed.
    // Dynamic against static passes; kinematic against static and kinematic against kinematic do
    // not.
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
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())) {
    // The pair cache keeps this raw address, and with a callback set Bullet skips its default
    // group and mask test.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(ToBt(gravity));  // bodies get theirs one by one (useGravity)
    // Bounds of resting objects are not recomputed every step; what we move gets them anew.
    world_->setForceUpdateAllAabbs(false);
}

// Bullet holds raw pointers to objects and shapes, so the order matters: components are detached,
// objects leave the world, then entries are freed, and the retired shapes go last.
PhysicsWorld::~PhysicsWorld() {
    Retire();
    joining_.clear();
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
        // Returning here skips the whole subtree, so children of an inactive object are not
        // adopted either.
        if (!object.activeSelf() || object.IsBeingRemoved()) return;
        for (const auto& component : object.components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (IsA<Rigidbody>(*component)) AddBody(static_cast<Rigidbody&>(*component));
            if (IsA<Collider>(*component)) AddCollider(static_cast<Collider&>(*component));
        }
        for (Transform* child : t.children()) walk(*child);
    };
    for (Transform* root : std::vector<Transform*>(scene_.roots())) walk(*root);
}

// A new entry for `component` at the end of `list` (the joining order), with the next id.
template <class Entry, class C>
Entry& PhysicsWorld::Join(std::list<std::unique_ptr<Entry>>& list, C& component) {
    auto entry = std::make_unique<Entry>();
    entry->ref = Ref<C>(component);
    entry->id = nextId_++;
    component.entry_ = entry.get();
    Entry& added = *entry;
    // The entry itself stays at the same address when its unique_ptr moves into the list, so
    // entry_ remains valid. The stored iterator lets the entry be erased later without a search.
    added.position = list.insert(list.end(), std::move(entry));
    membershipDirty_ = true;
    return added;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_) return;
    ColliderEntry& entry = Join(colliders_, collider);
    entry.collider = &collider;
    entry.transform = &collider.transform();
    entry.tag.collider = &entry;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.entry_) return;
    BodyEntry& entry = Join(bodies_, rigidbody);
    entry.rigidbody = &rigidbody;
    entry.kinematic = rigidbody.isKinematic;
    entry.tag.body = &entry;
    NeedsRebuild(entry);
    // Colliders already placed at or below this object may now belong to the new body, so owners
    // must be looked up again.
    if (HoldsPlacedColliders(rigidbody.transform())) ownersDirty_ = true;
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
        exits.push_back(ExitOf(it->first, pair));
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
        // Tested before each delivery, so the remaining events are dropped once the world has been
        // retired.
        if (retired_) return;
        bool departingIsA = event.a.Get() == &collider;
        Collider* other = departingIsA ? event.b.Get() : event.a.Get();
        // The flag picks the side that stays: if the departing collider is A, false is passed and
        // B is told.
        if (Remains(other)) DeliverToSide(event, !departingIsA);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry_;
    if (!entry) return;
    TakeOutOfWorld(*entry);
    rigidbody.entry_ = nullptr;
    Forget(*entry);
    bodies_.erase(entry->position);
    membershipDirty_ = true;
    FlushRebuilds();
}

// Detaches a body from the simulation but keeps its entry, which the caller must still erase.
// Solids stay in colliders_, unplaced and without an owner.
void PhysicsWorld::TakeOutOfWorld(BodyEntry& entry) {
    if (entry.inWorld) Leave(*entry.body);
    entry.inWorld = false;
    for (ColliderEntry* solid : entry.solids) {
        solid->placed = false;
        solid->body = nullptr;
        // Shapes are parked rather than freed, since the Bullet body still exists here and may
        // refer to them.
        retiredShapes_.push_back(std::move(solid->shape));
    }
    entry.solids.clear();
    // Iterates over a copy, so Unplace may change entry.triggers during the loop.
    for (ColliderEntry* trigger : std::vector<ColliderEntry*>(entry.triggers)) Unplace(*trigger);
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
        TakeOutOfWorld(*entry);
        Forget(*entry);
        it = bodies_.erase(it);
        membershipDirty_ = ownersDirty_ = true;
    }
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        ColliderEntry* entry = it->get();
        if (entry->ref) {
            ++it;
            continue;
        }
        // Pairs of a dead collider vanish without exit events, unlike in RemoveCollider.
        std::erase_if(pairs_, [&](const auto& pair) {
            return pair.first.first == entry->id || pair.first.second == entry->id;
        });
        Unplace(*entry);
        it = colliders_.erase(it);
    }
}

// The nearest enabled Rigidbody with an entry wins, starting at the collider's own object. If the
// parent's is disabled and the grandparent's enabled, the grandparent's owns the collider; with
// none, the result is null.
BodyEntry* PhysicsWorld::FindOwner(const Collider& collider) const {
    // Read in place: this runs for every collider whenever owners may have changed.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components()) {
            if (!IsA<Rigidbody>(*component)) continue;
            const Rigidbody& rb = static_cast<const Rigidbody&>(*component);
            if (rb.entry_ && rb.IsActiveAndEnabled()) return rb.entry_;
        }
    return nullptr;
}

bool PhysicsWorld::HoldsPlacedColliders(const Transform& top) {
    for (const auto& component : top.gameObject().components())
        if (IsA<Collider>(*component)) {
            const ColliderEntry* entry = static_cast<const Collider&>(*component).entry_;
            if (entry && entry->placed) return true;
        }
    for (const Transform* child : top.children())
        if (HoldsPlacedColliders(*child)) return true;
    return false;
}

bool PhysicsWorld::Remains(const Collider* collider) const {
    if (!collider || !collider->IsAlive() || !collider->entry_ || !collider->IsActiveAndEnabled())
        return false;
    const SceneObject& object = collider->gameObject();
    return object.activeInHierarchy() && !BeingRemoved(object);
}

// Maps a Bullet hit to a collider entry; a tag without a collider must have a body. With three
// solids, index 2 gives the third, while 3 or -1 gives null. The order of solids must therefore
// match the child order of the compound shape.
ColliderEntry* PhysicsWorld::Resolve(const ObjectTag* tag, int childIndex) {
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const auto& solids = tag->body->solids;
    if (childIndex < 0 && solids.size() == 1)
        return solids[0];  // a body holding its one shape itself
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

void PhysicsWorld::Sleep(Rigidbody& rb) {
    rb.velocity = rb.angularVelocity = {};
    BodyEntry* entry = rb.entry_;
    // Without a usable Bullet body the wish is only noted in sleepRequested_, which IsSleeping
    // reports under the same condition.
    if (!entry || !entry->body || entry->rebuild) {
        rb.sleepRequested_ = true;
        return;
    }
    btRigidBody& body = *entry->body;
    if (entry->kinematic) {
        // Forcing is needed because WakeUp leaves kinematic bodies in DISABLE_DEACTIVATION, a
        // state that plain setActivationState refuses to leave.
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
    }
    // Keeps the entry's record equal to the zeroed velocities of the component.
    entry->writtenVelocity = entry->writtenAngularVelocity = {};
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) {
    const BodyEntry* entry = rb.entry_;
    if (!entry || !entry->body || entry->rebuild) return rb.sleepRequested_;
    return entry->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    // Cleared before the early return, so a sleep requested before the body exists is cancelled
    // too.
    rb.sleepRequested_ = false;
    BodyEntry* entry = rb.entry_;
    if (!entry || !entry->body) return;
    if (entry->kinematic)
        entry->body->forceActivationState(DISABLE_DEACTIVATION);
    else
        entry->body->activate(true);
}

}  // namespace engine::physics_detail
