/*
 * Moves an upright capsule by repeated sweeps: each pass casts it along what is left of the
 * motion, advances to just short of the hit and projects the rest onto the surface it met. Physics
 * is only queried; the transform is written once, after the last pass, and the grounded flag
 * starts over on each call.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Surfaces up to 45 degrees from flat are ground.
constexpr float kGroundNormalY = 0.7071f;
// Sliding into a corner takes a few turns; more would only polish the last millimetre.
constexpr int kSlides = 4;
}  // namespace

void CharacterController::Register(Registry& registry) {
    registry.Register<CharacterController>("CharacterController")
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("center", &CharacterController::center)
        .Field("skinWidth", &CharacterController::skinWidth)
        .CustomState("isGrounded", "bool",
                     [](const CharacterController& controller) { return controller.isGrounded(); });
}

void CharacterController::Move(const Vector3& motion) {
    Physics& physics = scene().service<Physics>();
    Vector3 start = transform().position();
    Vector3 offset = transform().TransformPoint(center) - start;
    Vector3 position = start, remaining = motion;
    grounded_ = false;
    for (int slide = 0; slide < kSlides; ++slide) {
        float distance = glm::length(remaining);
        if (distance < 1e-6f) break;
        Vector3 direction = remaining / distance;
        // The cast reaches skinWidth past the move, to find surfaces the end position would be too
        // close to. With distance 0.5, skin 0.08 and a hit at 0.3, travel is 0.22 and 0.28 is
        // left; a hit at 0.05 clamps travel to 0 instead of backing off.
        std::optional<RaycastHit> hit = physics.CapsuleCast(
            position + offset, radius, height, direction, distance + skinWidth, &gameObject());
        if (!hit) {
            position += remaining;
            break;
        }
        float travel = std::clamp(hit->distance - skinWidth, 0.0f, distance);
        position += direction * travel;
        if (hit->normal.y >= kGroundNormalY) grounded_ = true;
        // What is left of the move, along the surface.
        remaining = direction * (distance - travel);
        // Drops the part along the normal: (1, -1, 0) on a flat floor becomes (1, 0, 0).
        remaining -= hit->normal * glm::dot(remaining, hit->normal);
    }
    transform().SetPosition(position);
}

}  // namespace engine
