/*
 * Collects pushes on a body and passes its sleep and enable changes on to the physics world.
 * AddForce only adds to one of four sums, chosen by mode, and AddExplosionForce ends in a single
 * AddForce call, so no velocity changes here. Enabling adds the body to the scene's world if there
 * is one; disabling drops the queued sums and takes the body out.
 */
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 bodyPosition = transform().position();
    float distance = glm::length(bodyPosition - position);
    if (radius > 0 && distance >= radius) return;
    // With radius 10 and distance 4 the falloff is 0.6, so a force of 50 pushes with 30. The
    // return above keeps it over 0, and radius 0 skips the division.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    // The direction comes from a point `upwardsModifier` below the explosion.
    Vector3 apparent = position - Vector3(0, upwardsModifier, 0);
    Vector3 away = bodyPosition - apparent;
    float length = glm::length(away);
    // Too close to the centre there is no usable direction, and dividing by a near-zero length
    // could give NaN, so the push goes straight up.
    Vector3 direction = length > 1e-6f ? away / length : Vector3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    physics_detail::PhysicsWorld::Sleep(*this);
}

bool Rigidbody::IsSleeping() const {
    return physics_detail::PhysicsWorld::IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    physics_detail::PhysicsWorld::WakeUp(*this);
}

void Rigidbody::OnEnable() {
    if (auto* world = scene().service<Physics>().WorldFor(scene())) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Cleared even without an entry, so old pushes do not act after the component is enabled
    // again.
    pendingForce_ = pendingAcceleration_ = pendingImpulse_ = pendingVelocityChange_ = {};
    if (!entry_) return;
    if (auto* world = scene().service<Physics>().WorldFor(scene())) world->RemoveBody(*this);
}

void Rigidbody::Register(Registry& registry) {
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
