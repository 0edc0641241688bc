#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physics_detail {
struct BodyEntry;
class PhysicsWorld;
}  // namespace physics_detail

// How AddForce treats its vector: a force (N) or an acceleration applied over the next step,
// an impulse (N s) or a velocity change applied at once at the next step.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Puts the object under simulation. Colliders on the object and on its descendants (down to
// a descendant with a Rigidbody of its own) form the body's compound shape. The body's centre
// of mass is the object's position. A dynamic body is moved by the simulation and writes its
// pose back to the transform after each step; a kinematic one is only moved by code (a moved
// transform teleports it) and pushes dynamic bodies without being pushed. A disabled
// Rigidbody component counts as absent (its colliders become static).
//
// `velocity` and `angularVelocity` (radians per second) are read back after every step; a
// value set by code is used from the next step. Unity-style damping: `drag` and `angularDrag`
// slow the body by 1 / (1 + dt * drag) per step.
//
// Like colliders, a Rigidbody is not meant to be subclassed for behaviour.
class Rigidbody : public Component {
public:
    static void Register(Registry& registry);

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};
    float drag = 0;
    float angularDrag = 0.05f;

    // Applied at the next physics step (ignored by kinematic bodies); wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position`, scaled linearly from `force` at the centre down to nothing
    // at `radius` (measured to the body's position; radius 0 reaches everywhere at full
    // strength). A non-zero `upwardsModifier` computes the direction as if the explosion were
    // that far below its position, which lifts bodies. Nothing beyond the radius.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body there over the next step, with the velocity that takes, so it
    // pushes dynamic bodies (setting the transform teleports it instead). For a dynamic body the
    // same as setting the transform. World space.
    void MovePosition(const Vector3& position) { movePosition_ = position; }
    void MoveRotation(const Quaternion& rotation) { moveRotation_ = rotation; }

    // A sleeping body is not simulated until something touches it, a force wakes it or WakeUp.
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::BodyEntry* entry_ = nullptr;
    Vector3 pendingForce_{0, 0, 0};           // N, over the next step
    Vector3 pendingAcceleration_{0, 0, 0};    // m/s^2, over the next step
    Vector3 pendingImpulse_{0, 0, 0};         // N s, at the next step
    Vector3 pendingVelocityChange_{0, 0, 0};  // m/s, at the next step
    bool sleepRequested_ = false;             // before the body is in a world
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace engine
