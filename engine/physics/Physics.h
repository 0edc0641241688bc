#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Scene;
class SceneObject;
struct Time;
class Collider;
class Rigidbody;

namespace physics_detail {
class PhysicsWorld;
}

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;     // the collider's body, or null when static
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The physics of the running game, reached as `engine().physics` (or the scene's
// service<Physics>()). Over Bullet: one world per
// loaded scene (a scene load drops the old world with its bodies; the first physics call of
// the new scene makes the next one), stepped once per fixed step after the fixed updates, so
// a time scale of 0 runs no physics. Only the active scene has physics.
//
// Each step: colliders and bodies whose transform changed (also through a parent) are moved
// to it (kinematic and static ones teleport); the world steps; dynamic bodies write their pose
// and velocities back; then the events of the step go to every component of both objects of
// each pair (and of the bodies' objects when a collider sits on a child of its body):
//  - triggers: OnTriggerEnter on the first step a pair overlaps, OnTriggerStay on each later
//    step it still does, OnTriggerExit on the step it stops;
//  - solid contact: OnCollisionEnter when two solid colliders start touching, OnCollisionStay
//    on each later step they still touch, OnCollisionExit when they stop.
// Within a step exits come first, then enters, then stays. A pair reports only if at least one
// side has a Rigidbody (a trigger pair) or a dynamic (non-kinematic) Rigidbody (a solid pair,
// as kinematic and static colliders do not push each other). A collider that leaves (disabled,
// its object deactivated or removed) reports the exits of its pairs at once, to the other side
// only, if that side stays in the world.
//
// A dynamic body that falls below kFallLimit has left the world: its object is removed at the
// end of the frame, so things knocked off the edge do not fall, and cost a step, for ever.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Far below anything a scene builds.
    static constexpr float kFallLimit = -1000;

    // `activeScene` tells which scene has physics now.
    Physics(const Time& time, std::function<Scene*()> activeScene);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Engine-wide; kept across scene loads. Default (0, -9.81, 0).
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    // The nearest collider along the ray (direction need not be normalised). A collider the ray
    // starts inside is not hit. An infinite ray reaches 10 km.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kInfinity,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching or overlapping the sphere, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest solid collider that an upright capsule (along y, `height` end to end)
    // centred at `center` meets moving `maxDistance` along `direction`; triggers and the
    // colliders of `ignore` and its descendants are passed through, as are colliders the
    // capsule already overlaps and moves away from. The hit's distance is how far the capsule
    // gets, its point and normal those of the contact. (The character mover's sweep.)
    std::optional<RaycastHit> CapsuleCast(const Vector3& center, float radius, float height,
                                          const Vector3& direction, float maxDistance,
                                          const SceneObject* ignore);

    // One fixed step of the active scene (the engine's fixed-step handler).
    void Step(Scene& scene, float deltaTime);
    // Physics steps run by the world of the active scene (for tests and diagnostics).
    long long stepCount();

    // The world of `scene` when it is the active scene, made on first use; else null.
    physics_detail::PhysicsWorld* WorldFor(Scene& scene);
    // A loaded scene's colliders and bodies join its world at once, so its first step does
    // not stall.
    void SceneLoaded(Scene& scene);
    // The world goes with its scene; a new scene may later sit at the same address.
    void SceneUnloaded(const Scene& scene);

private:
    physics_detail::PhysicsWorld* ActiveWorld();
    void DropWorld();

    const Time& time_;
    std::function<Scene*()> activeScene_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<physics_detail::PhysicsWorld> world_;
    const Scene* worldScene_ = nullptr;
    int running_ = 0;                                                     // steps in progress
    std::vector<std::unique_ptr<physics_detail::PhysicsWorld>> retired_;  // dropped while running
};

}  // namespace engine
