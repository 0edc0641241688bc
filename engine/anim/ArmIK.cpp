/*
 * Bends a two-bone arm so that its hand reaches the goal held by the Animator on the same object.
 * Start records the rest pose. Each LateUpdate returns to that pose, lets the object's listeners
 * set the goal and weight, then solves the elbow, swings the shoulder and blends the result by
 * weight.
 */
#include "engine/anim/ArmIK.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

// The rotation that turns direction `from` onto direction `to` the short way.
Quaternion FromTo(const Vector3& from, const Vector3& to) {
    // Neither direction may have zero length, which Solve checks before calling.
    Vector3 a = glm::normalize(from), b = glm::normalize(to);
    float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    Vector3 axis = glm::cross(a, b);
    // The cross product vanishes for parallel directions. The same way needs no turn; opposite
    // ways need a half turn about any perpendicular axis. From (1, 0, 0) to (-1, 0, 0) the Y axis
    // is chosen as helper, giving a turn about Z.
    if (glm::length(axis) < kTiny) {
        if (cosine > 0) return IdentityRotation();
        axis = glm::cross(a, std::fabs(a.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

void TurnInWorld(Transform& bone, const Quaternion& turn) {
    // Multiplying from the left applies the turn about world axes, not the bone's own.
    bone.SetRotation(glm::normalize(turn * bone.rotation()));
}

}  // namespace

void ArmIK::Register(Registry& registry) {
    registry.Register<ArmIK>("ArmIK")
        .Field("upperArm", &ArmIK::upperArm)
        .Field("forearm", &ArmIK::forearm)
        .Field("hand", &ArmIK::hand);
}

void ArmIK::Start() {
    restUpperArm_ = upperArm->transform().localRotation();
    restForearm_ = forearm->transform().localRotation();
}

void ArmIK::LateUpdate() {
    Transform& upper = upperArm->transform();
    Transform& lower = forearm->transform();
    // Without this reset each frame would solve from the last frame's result, and a weight of 0
    // would not bring the arm back to rest.
    upper.SetLocalRotation(restUpperArm_);
    lower.SetLocalRotation(restForearm_);
    // Comes before the goal is read, so what listeners set takes effect in this frame.
    CallListeners();
    const Animator& animator = gameObject().RequireComponent<Animator>();
    float weight = std::clamp(animator.rightHandIKWeight(), 0.0f, 1.0f);
    if (weight > 0) Solve(animator.rightHandIKPosition(), weight);
}

void ArmIK::CallListeners() {
    // Works on a copied list, because a listener may add or remove components during the loop. A
    // reference that yields null fails the cast below and is skipped.
    std::vector<Ref<Component>> components;
    for (const auto& component : gameObject().components())
        components.emplace_back(component.get());
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        auto* listener = dynamic_cast<IKPassListener*>(component);
        if (!listener || !component->IsActiveAndEnabled()) continue;
        scene().Guarded(*component, "OnAnimatorIK", [listener] { listener->OnAnimatorIK(0); });
    }
}

void ArmIK::Solve(const Vector3& goal, float weight) {
    Transform& upper = upperArm->transform();
    Transform& lower = forearm->transform();
    Vector3 shoulder = upper.position(), elbow = lower.position(),
            wrist = hand->transform().position();
    float upperLength = glm::length(elbow - shoulder), lowerLength = glm::length(wrist - elbow);
    if (upperLength < kTiny || lowerLength < kTiny) return;

    // Bend the elbow until shoulder to hand spans the distance to the goal.
    float reach =
        std::clamp(glm::length(goal - shoulder), std::fabs(upperLength - lowerLength) + kTiny,
                   upperLength + lowerLength - kTiny);
    Vector3 upperDirection = (elbow - shoulder) / upperLength;
    Vector3 lowerDirection = (wrist - elbow) / lowerLength;
    float bent = std::acos(std::clamp(glm::dot(-upperDirection, lowerDirection), -1.0f, 1.0f));
    // The law of cosines gives the elbow's inner angle: bones of 3 and 4 with a reach of 5 need 90
    // degrees. A straight arm has 180, so it turns by bent - wanted = 90.
    float wanted = std::acos(
        std::clamp((upperLength * upperLength + lowerLength * lowerLength - reach * reach) /
                       (2 * upperLength * lowerLength),
                   -1.0f, 1.0f));
    Vector3 axis = glm::cross(upperDirection, lowerDirection);
    // A straight arm defines no bending plane, so one is taken from the object's forward
    // direction, or from world up if that is parallel too.
    if (glm::length(axis) < kTiny) axis = glm::cross(upperDirection, transform().forward());
    if (glm::length(axis) < kTiny) axis = glm::cross(upperDirection, Vector3(0, 1, 0));
    if (glm::length(axis) >= kTiny)
        TurnInWorld(lower, glm::angleAxis(bent - wanted, glm::normalize(axis)));

    // Then swing the shoulder so the hand points at the goal.
    Vector3 toHand = hand->transform().position() - shoulder;
    // The hand's position was read after the elbow turned. Its distance now matches the goal's
    // unless the reach was clamped, so only the direction is left to correct.
    Vector3 toGoal = goal - shoulder;
    if (glm::length(toHand) > kTiny && glm::length(toGoal) > kTiny)
        TurnInWorld(upper, FromTo(toHand, toGoal));

    // Blending local rotations keeps the bones independent: a weight of 0.5 leaves each joint
    // halfway between rest and solved.
    upper.SetLocalRotation(glm::slerp(restUpperArm_, upper.localRotation(), weight));
    lower.SetLocalRotation(glm::slerp(restForearm_, lower.localRotation(), weight));
}

}  // namespace engine
