#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderEntry;
class PhysicsWorld;
}  // namespace physics_detail

// The unscaled shape a collider asks for; the world applies the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};        // Box (and a ConvexHull without points)
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2;             // Capsule, end to end
    int direction = 1;            // Capsule axis: 0 x, 1 y, 2 z
    std::vector<Vector3> points;  // ConvexHull, in the object's local space

    bool operator==(const ColliderShape&) const = default;
};

// A collision volume. It belongs to the nearest Rigidbody on its object or an ancestor (as
// one part of that body's compound shape); without one it is static. The component's enabled
// flag is the collider's: a disabled collider leaves the world and reports the exits of its
// pairs to the other sides. Scale of the object's transform applies to the shape.
//
// Collider types are not meant to be subclassed for behaviour: their enable hooks drive their
// membership in the physics world. Put game logic in a separate component on the object.
class Collider : public Component {
public:
    static void Register(Registry& registry);

    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // in the object's local space (scaled)

    // The body this collider is part of, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::ColliderEntry* entry_ = nullptr;
};

class BoxCollider : public Collider {
public:
    static void Register(Registry& registry);

    Vector3 size{1, 1, 1};
    ColliderShape shape() const override;
};

// Scaled by the largest of the three scale factors.
class SphereCollider : public Collider {
public:
    static void Register(Registry& registry);

    float radius = 0.5f;
    ColliderShape shape() const override;
};

// Height is end to end (caps included), along `direction` (0 x, 1 y, 2 z); the radius is scaled
// by the larger scale factor of the other two axes.
class CapsuleCollider : public Collider {
public:
    static void Register(Registry& registry);

    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape shape() const override;
};

// There are no mesh assets, so a mesh collider is approximated: by the convex hull of `points`
// (local space) when any are given, else by a box of `size`. Either way it is convex.
class MeshCollider : public Collider {
public:
    static void Register(Registry& registry);

    Vector3 size{1, 1, 1};
    std::vector<Vector3> points;
    ColliderShape shape() const override;
};

// What a solid contact hook receives: the other side of the pair.
struct Collision {
    SceneObject* gameObject = nullptr;  // the other collider's object
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, or null when static
    // This side's velocity minus the other side's, taken before the step that made contact
    // (for an exit: at the time of the exit). A static side counts as at rest, a kinematic one
    // with the velocity of its MovePosition in that step (else at rest).
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<Vector3> contacts;  // world-space contact points (empty for an exit)
};

}  // namespace engine
