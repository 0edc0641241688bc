/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit events, and calls
 * the hooks of the components on both sides. CollectEvents merges the sorted contacts with pairs_,
 * the pairs known from before, and brings that map up to date before a hook runs. Deliver then
 * walks the finished list. As hooks may remove colliders or retire the world, events hold Refs and
 * both conditions are checked again between calls.
 */
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics_detail {

namespace {

// The pair rule: a trigger pair needs a body on one side, a solid pair a dynamic body.
bool Allowed(const ColliderEntry& a, const ColliderEntry& b) {
    // Parts of one body never report each other, such as a trigger and a solid carried by the same
    // Rigidbody.
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

// DeliverToSide casts EventKind to this index, so the names must stand in the order of the
// enumerators.
const char* HookName(int kind) {
    static const char* const names[] = {"OnTriggerEnter",   "OnTriggerStay",   "OnTriggerExit",
                                        "OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    return names[kind];
}

bool TakesCollisionStays(const SceneObject& object) {
    for (const auto& component : object.components())
        if (component->hooks() & kHookCollisionStay) return true;
    return false;
}

// Whether a stay of this side would reach a component that takes it: one on the collider's
// object or on its body's.
bool StayHasTaker(const Ref<Collider>& collider, const Ref<Rigidbody>& body) {
    const Collider* c = collider.Get();
    if (c && TakesCollisionStays(c->gameObject())) return true;
    const Rigidbody* b = body.Get();
    return b && TakesCollisionStays(b->gameObject());
}

}  // namespace

// Works from the stored pair alone, since a pair that ended has no contact in this step to take
// entries from. Velocities are read now rather than from before the step.
PhysicsWorld::PhysicsEvent PhysicsWorld::ExitOf(const PairKey& key, const PairState& pair) {
    return {pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
            key,
            pair.a,
            pair.b,
            pair.bodyA,
            pair.bodyB,
            CurrentVelocity(pair.bodyA.Get()),
            CurrentVelocity(pair.bodyB.Get()),
            {}};
}

// Appends exits, then enters, then stays to `out`, and leaves pairs_ holding just the pairs that
// touch in this step.
void PhysicsWorld::CollectEvents(std::vector<PhysicsEvent>& out) {
    // Every contact point of the step, then sorted by pair: walked beside the pairs of the step
    // before (kept sorted the same way), each pair is found without a search.
    struct Contact {
        PairKey key;
        int order;  // keeps a pair's points in Bullet's order
        ColliderEntry* a;
        ColliderEntry* b;
        bool trigger;
        Vector3 point;
    };
    std::vector<Contact> contacts;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const ObjectTag* tag0 = TagOf(manifold->getBody0());
        const ObjectTag* tag1 = TagOf(manifold->getBody1());
        if (!tag0 || !tag1) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // One body can carry several solids, so the collider is resolved for each point: a
            // single manifold may yield several pairs.
            ColliderEntry* e0 = Resolve(tag0, point.m_index0);
            ColliderEntry* e1 = Resolve(tag1, point.m_index1);
            if (!e0 || !e1 || e0 == e1 || !Allowed(*e0, *e1)) continue;
            bool trigger = e0->trigger || e1->trigger;
            // A trigger counts real overlap; a solid pair keeps touching within Bullet's contact
            // threshold, so a resting body does not flicker.
            if (trigger && point.getDistance() > 0) continue;
            // The lower id goes first, so a pair has one key whichever way round Bullet lists it:
            // ids 7 and 3 give {3, 7}.
            if (e0->id > e1->id) std::swap(e0, e1);
            contacts.push_back(
                {{e0->id, e1->id},
                 static_cast<int>(contacts.size()),
                 e0,
                 e1,
                 trigger,
                 FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f)});
        }
    }
    // std::sort may reorder equal elements, hence the tie-break on `order`.
    std::sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) {
        return std::tie(x.key, x.order) < std::tie(y.key, y.order);
    });

    auto bodyRef = [](const ColliderEntry* e) {
        return Ref<Rigidbody>(e->body ? e->body->rigidbody : nullptr);
    };
    // The solver has changed the velocities by now, so enters and stays use those ApplyDynamics
    // saved before the step.
    auto preStep = [](const ColliderEntry* e) {
        return e->body ? e->body->preStepVelocity : Vector3(0, 0, 0);
    };
    // A solid pair's contact points; a trigger reports none.
    auto points = [](const Contact* first, const Contact* last) {
        std::vector<Vector3> found;
        if (first->trigger) return found;
        for (const Contact* c = first; c != last; ++c) found.push_back(c->point);
        return found;
    };
    std::vector<PhysicsEvent> enters, stays;
    auto pair = pairs_.begin();
    // Pairs that touch no more, up to `key`, end.
    auto endBefore = [&](const PairKey* key) {
        // Both sequences are sorted by key, so a stored pair below `key` has no contact left to
        // come. With {1, 2} and {1, 5} stored and the first contact on {1, 5}, the pair {1, 2}
        // ends and `pair` stops at {1, 5}. A null key ends all that remain.
        while (pair != pairs_.end() && (!key || pair->first < *key)) {
            out.push_back(ExitOf(pair->first, pair->second));
            pair = pairs_.erase(pair);
        }
    };
    const Contact* end = contacts.data() + contacts.size();
    // Each turn takes the run of contacts that share a key, from `first` up to `last`, and makes
    // one touching pair of it.
    for (const Contact* first = contacts.data(); first != end;) {
        const Contact* last = first;
        while (last != end && last->key == first->key) ++last;
        const Contact& touch = *first;
        endBefore(&touch.key);
        if (pair != pairs_.end() && pair->first == touch.key) {
            const PairState& state = pair->second;
            if (state.trigger == touch.trigger) {
                // A solid stay that no component takes is not built, which spares copying its
                // points; the pair remains in pairs_, so its exit is still noticed.
                if (touch.trigger || StayHasTaker(state.a, state.bodyA) ||
                    StayHasTaker(state.b, state.bodyB))
                    stays.push_back(
                        {touch.trigger ? EventKind::TriggerStay : EventKind::CollisionStay,
                         touch.key, state.a, state.b, state.bodyA, state.bodyB, preStep(touch.a),
                         preStep(touch.b), points(first, last)});
                ++pair;
                first = last;
                continue;
            }
            // A trigger that became solid, or the other way round: it ends and begins again.
            out.push_back(ExitOf(pair->first, state));
            pair = pairs_.erase(pair);
        }
        PairState state{Ref<Collider>(touch.a->collider), Ref<Collider>(touch.b->collider),
                        bodyRef(touch.a), bodyRef(touch.b), touch.trigger};
        // `pair` is at the first stored key above this one, or at the end, so the hint is exact
        // and the walk can go on from the same iterator.
        pairs_.emplace_hint(pair, touch.key, state);
        enters.push_back({touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter,
                          touch.key, state.a, state.b, state.bodyA, state.bodyB, preStep(touch.a),
                          preStep(touch.b), points(first, last)});
        first = last;
    }
    // Stored pairs beyond the last contact end too; in a step without contacts that is all of
    // them.
    endBefore(nullptr);
    for (auto& e : enters) out.push_back(std::move(e));
    for (auto& e : stays) out.push_back(std::move(e));
}

// A hook called earlier in this delivery may have ended the pair, so enters and stays count only
// while pairs_ still holds it with the same colliders. Exits pass without a lookup, as
// CollectEvents has already taken their pair out.
bool PhysicsWorld::PairLive(const PhysicsEvent& event) const {
    if (event.kind == EventKind::TriggerExit || event.kind == EventKind::CollisionExit) return true;
    auto it = pairs_.find(event.key);
    return it != pairs_.end() && it->second.a == event.a && it->second.b == event.b;
}

// Both checks are repeated between the sides, because the hooks of side A may end the pair or
// retire the world before side B is told.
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

// Tells one side about the other. If either collider is gone the event is dropped, exits included.
void PhysicsWorld::DeliverToSide(const PhysicsEvent& event, bool sideA) {
    Collider* self = (sideA ? event.a : event.b).Get();
    Collider* other = (sideA ? event.b : event.a).Get();
    if (!self || !other) return;
    Rigidbody* selfBody = (sideA ? event.bodyA : event.bodyB).Get();
    Rigidbody* otherBody = (sideA ? event.bodyB : event.bodyA).Get();

    std::vector<Ref<SceneObject>> recipients{Ref<SceneObject>(self->gameObject())};
    // Without this comparison an object that has both the collider and its body would be told
    // twice.
    if (selfBody && &selfBody->gameObject() != &self->gameObject())
        recipients.emplace_back(selfBody->gameObject());

    Collision collision;
    collision.gameObject = &other->gameObject();
    collision.collider = other;
    collision.rigidbody = otherBody;
    // Each side sees its own velocity minus the other's: with A at (3, 0, 0) and B at rest, A gets
    // (3, 0, 0) and B gets (-3, 0, 0).
    collision.relativeVelocity =
        sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
    collision.contacts = event.contacts;

    Ref<Collider> otherRef(other);
    int kind = static_cast<int>(event.kind);
    for (const Ref<SceneObject>& recipient : recipients) {
        SceneObject* object = recipient.Get();
        if (!object || !object->activeInHierarchy()) continue;
        // The list is copied as Refs because a hook may add or remove components while it is
        // walked; one added meanwhile does not get this event.
        std::vector<Ref<Component>> components;
        for (const auto& c : object->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            // The hooks receive `other` as a plain reference or pointer, so delivery must stop
            // once it is gone.
            if (!otherRef || retired_) return;
            scene_.Guarded(*c, HookName(kind), [&] {
                switch (event.kind) {
                    case EventKind::TriggerEnter:
                        c->OnTriggerEnter(*other);
                        break;
                    case EventKind::TriggerStay:
                        c->OnTriggerStay(*other);
                        break;
                    case EventKind::TriggerExit:
                        c->OnTriggerExit(*other);
                        break;
                    case EventKind::CollisionEnter:
                        c->OnCollisionEnter(collision);
                        break;
                    case EventKind::CollisionStay:
                        c->OnCollisionStay(collision);
                        break;
                    case EventKind::CollisionExit:
                        c->OnCollisionExit(collision);
                        break;
                }
            });
        }
    }
}

}  // namespace engine::physics_detail
