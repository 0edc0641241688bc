/*
 * Steps a mover back and forth along an axis, judges whether a contact ends its travel, and frees
 * its body to turn afterwards. The caller owns the direction flag, which carries the heading from
 * one step to the next.
 */
#include "game/motion/Oscillation.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace game {

void StepBetweenBounds(engine::Transform& transform, const engine::Vector3& axis, float step,
                       float lower, float upper, bool& right) {
    if (right) {
        transform.Translate(axis * step);
        // The bound is tested after the move, so the mover can pass it by part of a step: from 4.9
        // with step 0.3 and upper 5 it reaches 5.2, then heads back.
        if (glm::dot(transform.position(), axis) >= upper) right = false;
    } else {
        transform.Translate(-axis * step);
        if (glm::dot(transform.position(), axis) <= lower) right = true;
    }
}

bool StopsMover(const engine::Collision& collision) {
    const engine::SceneObject& other = *collision.gameObject;
    // A "White" object without a body has no speed to speak of.
    bool fastWhite = other.CompareTag("White") && collision.rigidbody &&
                     glm::length(collision.rigidbody->velocity) > 1;
    return fastWhite || other.name == "Player";
}

void ReleaseRotation(const engine::Component& mover) {
    engine::Ref<engine::Rigidbody>(mover.GetComponent<engine::Rigidbody>())->freezeRotation = false;
}

}  // namespace game
