#include "game/motion/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

const engine::Vector3 kWorldUp{0, 1, 0};
constexpr float kParallel = 1e-6f;

// An axis to turn `from` about when the goal is straight behind it: world up where it can,
// so a turret swings round rather than over.
engine::Vector3 AxisAwayFrom(const engine::Vector3& from) {
    engine::Vector3 axis = kWorldUp - glm::dot(kWorldUp, from) * from;
    if (glm::length(axis) < kParallel) axis = glm::cross(from, engine::Vector3(1, 0, 0));
    return glm::normalize(axis);
}

// `current` turned towards `goal` by at most `maxRadians`, its length unchanged.
engine::Vector3 TurnTowards(const engine::Vector3& current, const engine::Vector3& goal,
                            float maxRadians) {
    float length = glm::length(current);
    if (length < kParallel || glm::length(goal) < kParallel) return current;
    engine::Vector3 from = current / length;
    engine::Vector3 to = glm::normalize(goal);
    float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians) return to * length;
    engine::Vector3 axis = glm::cross(from, to);
    axis = glm::length(axis) < kParallel ? AxisAwayFrom(from) : glm::normalize(axis);
    return glm::angleAxis(maxRadians, axis) * from * length;
}

}  // namespace

void Utils::Register(engine::Registry& registry) {
    registry.Register<Utils>("Utils").Field("target", &Utils::target).Field("speed", &Utils::speed);
}

void Utils::Update() {
    engine::Transform& own = transform();
    engine::Vector3 toTarget = target->transform().position() - own.position();
    engine::Vector3 forward = TurnTowards(own.forward(), toTarget, speed * engine().time.deltaTime);
    // Straight up or down has no heading with world up; keep the last one.
    if (glm::length(glm::cross(forward, kWorldUp)) < kParallel) return;
    own.SetRotation(glm::quatLookAtLH(glm::normalize(forward), kWorldUp));
}

}  // namespace game
