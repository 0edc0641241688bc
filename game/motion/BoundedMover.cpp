#include "game/motion/BoundedMover.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

// Only a base: each mover registers its own bounds under its axis's names.
void BoundedMover::Register(engine::Registry& registry) {
    registry.Register<BoundedMover>("BoundedMover")
        .Field("speed", &BoundedMover::speed)
        .Field("distance", &BoundedMover::distance)
        .Field("right", &BoundedMover::right)
        .Field("dontMove", &BoundedMover::dontMove)
        .Field("stop", &BoundedMover::stop);
}

void BoundedMover::Start() {
    if (bounds_ != Bounds::AroundStart) return;
    float start = glm::dot(transform().position(), axis_);
    lower() = start - distance;
    upper() = start + distance;
}

// Not clamped: the mover passes a bound by up to one step before it turns.
void BoundedMover::Update() {
    if (stop || dontMove) return;
    float step = speed * engine().time.deltaTime;
    if (right) {
        transform().Translate(axis_ * step);
        if (glm::dot(transform().position(), axis_) >= upper()) right = false;
    } else {
        transform().Translate(-axis_ * step);
        if (glm::dot(transform().position(), axis_) <= lower()) right = true;
    }
}

bool BoundedMover::StopsMover(const engine::Collision& collision) {
    const engine::SceneObject& other = *collision.gameObject;
    // A "White" object without a body has no speed to speak of.
    bool fastWhite = other.CompareTag("White") && collision.rigidbody &&
                     glm::length(collision.rigidbody->velocity) > 1;
    return fastWhite || other.name == "Player";
}

// Once stopped, physics may turn the mover's body.
void BoundedMover::OnCollisionEnter(const engine::Collision& collision) {
    if (contact_ != Contact::Stops || !StopsMover(collision)) return;
    stop = true;
    engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->freezeRotation = false;
}

}  // namespace game
