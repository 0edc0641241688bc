#pragma once

// Internal to engine/physics: the Bullet world of one scene. Game code uses Physics,
// Rigidbody and the colliders.

#include <btBulletDynamicsCommon.h>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class Transform;
struct Time;

namespace physics_detail {

struct BodyEntry;
struct ColliderEntry;

// What a Bullet collision object stands for (its user pointer).
struct ObjectTag {
    BodyEntry* body = nullptr;          // a body's compound object
    ColliderEntry* collider = nullptr;  // a collider's own object (static collider or trigger)
};

// One collider in the world. A solid collider of a body is a child of the body's compound;
// a static collider and every trigger have a collision object of their own (a trigger of a
// body follows the collider's transform as a kinematic object).
struct ColliderEntry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, read every step
    Ref<Collider> ref;
    unsigned long long id = 0;

    // Where it is placed now.
    bool placed = false;
    BodyEntry* body = nullptr;
    bool trigger = false;
    ColliderShape params;
    Vector3 center{0, 0, 0};
    Vector3 scale{1, 1, 1};
    Vector3 localPosition{0, 0, 0};  // in the body's frame, or the centre offset of an own object
    Quaternion localRotation{1, 0, 0, 0};
    unsigned long long version = ~0ull;
    bool needsReplace = false;
    bool awake = false;  // a resting object kept awake while code moves it
    // Its broadphase bounds while it is kept awake: a box that holds it turned any way, made
    // again only when it goes somewhere else, so turning in place costs Bullet's tree nothing.
    std::optional<btVector3> boundsAround;
    btVector3 boundsMin, boundsMax;

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> ownCompound;
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    std::list<std::unique_ptr<ColliderEntry>>::iterator position;  // in the world's list
};

struct BodyProps {
    float mass = 1;
    bool useGravity = true;
    bool freezeRotation = false;
    float drag = 0;
    float angularDrag = 0;
    float deltaTime = 0;
    Vector3 gravity{0, 0, 0};
    bool operator==(const BodyProps&) const = default;
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    unsigned long long id = 0;

    bool kinematic = false;
    bool rebuild = true;
    bool queued = false;  // in the world's list of bodies to rebuild
    bool inWorld = false;
    std::optional<BodyProps> props;
    unsigned long long version = ~0ull;
    btTransform writtenPose;  // the pose last taken from or written to the transform
    Vector3 writtenVelocity{0, 0, 0};
    Vector3 writtenAngularVelocity{0, 0, 0};
    Vector3 preStepVelocity{0, 0, 0};
    bool moving = false;  // a kinematic body on its way to a MovePosition / MoveRotation target

    std::vector<ColliderEntry*> solids;    // in compound child order
    std::vector<ColliderEntry*> triggers;  // objects of their own that follow the body
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    std::list<std::unique_ptr<BodyEntry>>::iterator position;  // in the world's list
};

class PhysicsWorld {
public:
    PhysicsWorld(const Time& time, Scene& scene, const Vector3& gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Takes in every active collider and body of the scene.
    void AdoptScene();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);

    void SetGravity(const Vector3& gravity);
    // Brings Bullet up to date with the scene now (a scene that just loaded joins in bulk).
    void Prepare() { Sync(); }
    void Step(float deltaTime);
    long long steps() const { return steps_; }

    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         QueryTriggers triggers);
    // Defined in CapsuleSweep.cpp.
    std::optional<RaycastHit> CapsuleCast(const Vector3& center, float radius, float height,
                                          const Vector3& direction, float maxDistance,
                                          const SceneObject* ignore);

    // Set when the server dropped this world while it was running (a scene load from a hook).
    // Its components no longer point at it; it is freed when its step returns.
    void Retire();

    static void Sleep(Rigidbody& rigidbody);
    static bool IsSleeping(const Rigidbody& rigidbody);
    static void WakeUp(Rigidbody& rigidbody);

private:
    enum class EventKind {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };
    using PairKey = std::pair<unsigned long long, unsigned long long>;
    struct PairState {
        Ref<Collider> a, b;  // a has the lower id
        Ref<Rigidbody> bodyA, bodyB;
        bool trigger = false;
    };
    struct PhysicsEvent {
        EventKind kind;
        PairKey key;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
        std::vector<Vector3> contacts;
    };

    // Brings the world up to date with the scene (before a step or a query).
    void Sync();
    void TakeMoves();
    void SyncCollider(ColliderEntry& entry);
    void SyncBodyProps(BodyEntry& entry);
    void Place(ColliderEntry& entry);
    void Unplace(ColliderEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void ApplyBodyProps(BodyEntry& entry, const BodyProps& props);
    void FlushRebuilds();
    void NeedsRebuild(BodyEntry& entry);
    void Forget(BodyEntry& entry);
    void PurgeDead();
    void ApplyDynamics();
    void WriteBack();
    void CollectEvents(std::vector<PhysicsEvent>& out);
    // The exit a pair that ends reports.
    static PhysicsEvent ExitOf(const PairKey& key, const PairState& pair);
    void Deliver(const std::vector<PhysicsEvent>& events);
    void DeliverToSide(const PhysicsEvent& event, bool sideA);
    bool PairLive(const PhysicsEvent& event) const;
    void EraseCollider(ColliderEntry* entry);
    template <class Entry, class C>
    Entry& Join(std::list<std::unique_ptr<Entry>>& list, C& component);
    // Out of Bullet's world with its colliders; the entry stays.
    void TakeOutOfWorld(BodyEntry& entry);
    // Objects join Bullet's world in batches (FlushJoins), a large one spread over space first:
    // added one by one in scene order, the broadphase tree grows lopsided and a long track
    // costs the square of its length.
    void QueueJoin(btCollisionObject& object);
    void Leave(btCollisionObject& object);
    void FlushJoins();
    void RefreshBounds(btCollisionObject& object);
    void KeepAwakeWhileMoving(ColliderEntry& entry, bool moved);

    BodyEntry* FindOwner(const Collider& collider) const;
    static bool HoldsPlacedColliders(const Transform& top);
    bool Remains(const Collider* collider) const;
    static ColliderEntry* Resolve(const ObjectTag* tag, int childIndex);
    static Vector3 CurrentVelocity(const Rigidbody* body);

    const Time& time_;
    Scene& scene_;
    Vector3 gravity_;
    bool retired_ = false;
    bool membershipDirty_ = true;
    // Owners of placed colliders may have changed: a body joined above some, or an object
    // moved to another parent. Objects added or removed whole change no one else's owner, and
    // a body that leaves unplaces its own colliders.
    bool ownersDirty_ = true;
    bool ownersStale_ = true;
    bool replaceDue_ = false;  // some colliders must be placed again (a body turned kinematic)
    unsigned long long ownersParents_ = 0;
    long long steps_ = 0;
    unsigned long long nextId_ = 1;

    // Lists in joining order: entries leave one by one (a large scene unloading) in constant time.
    std::list<std::unique_ptr<ColliderEntry>> colliders_;
    std::list<std::unique_ptr<BodyEntry>> bodies_;
    std::map<PairKey, PairState> pairs_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;  // freed after rebuilds
    std::vector<btCollisionObject*> joining_;
    std::vector<BodyEntry*> rebuilds_;

    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                     btBroadphaseProxy* proxy1) const override;
    };
    // Bullet's world, but for the bounds of resting objects that code moves: those are ours.
    class DynamicsWorld : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        // Bullet's pass over the awake objects, in its order.
        void updateAabbs() override;
        // Objects join the tree in a spread order, but Bullet goes on listing bodies, and
        // walking them every step, in the order they were queued: neighbours one after another,
        // so its passes over bounds, motion and solver bodies find the tree and memory warm.
        // Resting objects keep the spread order: thousands that wake at once (spinners) leave
        // the resting tree in it, and do not build a lopsided tree of moving ones.
        void BeginJoins();
        // `queued[k]`: where the k-th object taken in since BeginJoins stood in the queue.
        void ListBodiesInQueueOrder(const std::vector<size_t>& queued);

    private:
        int joinedFrom_ = 0;
        int movingJoinedFrom_ = 0;
    };
    static void RefreshTurnableBounds(btCollisionWorld& world, btCollisionObject& object,
                                      ColliderEntry& entry);

    Filter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
};

}  // namespace physics_detail
}  // namespace engine
