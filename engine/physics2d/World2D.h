#pragma once

// Internal to engine/physics2d: the Box2D world of one scene. Game code uses Physics2D and the
// components.

#include <box2d/box2d.h>

#include <unordered_map>

#include "engine/math/Vector.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class Transform;

namespace physics2d_detail {

class World2D {
public:
    explicit World2D(Scene& scene);
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;

    void Step(float deltaTime);

private:
    struct BodyEntry {
        Ref<Rigidbody2D> ref;
        b2Body* body = nullptr;
        unsigned long long seen = 0;
        unsigned long long writtenVersion = 0;  // the transform's, when last taken or written
        Vector2 writtenVelocity{0, 0};
        float writtenAngularVelocity = 0;
        float mass = 0;
        bool massDirty = true;
    };
    struct ColliderEntry {
        Ref<Collider2D> ref;
        b2Fixture* fixture = nullptr;
        b2Body* on = nullptr;         // the body the fixture is on
        b2Body* ownStatic = nullptr;  // its own body, while it has no Rigidbody2D
        ColliderShape2D shape;
        Vector2 offset{0, 0}, scale{1, 1};
        unsigned long long seen = 0;
        unsigned long long writtenVersion = 0;  // of its own body's pose
    };
    struct JointEntry {
        Ref<HingeJoint2D> ref;
        b2Joint* joint = nullptr;
        b2Body* a = nullptr;
        b2Body* b = nullptr;
        unsigned long long seen = 0;
    };

    // Brings Box2D up to date with the scene.
    void Sync();
    void SyncBody(BodyEntry& entry);
    void SyncCollider(ColliderEntry& entry);
    void SyncJoint(JointEntry& entry);
    void SetMasses();
    void WriteBack();
    // The entry and Box2D body of a Rigidbody2D that takes part in this step, or null.
    BodyEntry* LiveEntry(const Rigidbody2D* rigidbody);
    b2Body* LiveBody(const Rigidbody2D* rigidbody);
    template <class Entry, class C>
    Entry& EntryFor(std::unordered_map<const C*, Entry>& entries, C& component);
    template <class Entries>
    void DropUnseen(Entries& entries);
    void Destroy(BodyEntry& entry);
    void Destroy(ColliderEntry& entry);
    void Destroy(JointEntry& entry);
    void DestroyFixture(ColliderEntry& entry);

    Scene& scene_;
    b2World world_;
    unsigned long long generation_ = 0;
    std::unordered_map<const Rigidbody2D*, BodyEntry> bodies_;
    std::unordered_map<const Collider2D*, ColliderEntry> colliders_;
    std::unordered_map<const HingeJoint2D*, JointEntry> joints_;
};

}  // namespace physics2d_detail
}  // namespace engine
