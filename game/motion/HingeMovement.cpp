/*
 * Each frame Update reads the pointer and drives both the rope line and the hinge joints. A press
 * raises grabbing, and the first held frame that finds an anchor hooks the body to it and lowers
 * the flag again. Letting go empties the line and clears the joints of all anchors.
 */
#include "game/motion/HingeMovement.h"

#include <glm/geometric.hpp>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {
constexpr float kRopeWidth = 0.08f;

// Null when the anchor has no such joint; ReleaseAnchors skips that case, while Hook requires a
// joint.
engine::HingeJoint2D* JointOf(const engine::SceneObject& anchor) {
    return anchor.GetComponentInChildren<engine::HingeJoint2D>();
}
}  // namespace

void HingeMovement::Register(engine::Registry& registry) {
    registry.Register<HingeMovement>("HingeMovement").State("grabbing", &HingeMovement::grabbing);
}

void HingeMovement::Update() {
    engine::LineRenderer& line = engine::Ref<engine::LineRenderer>(
                                     gameObject().GetComponentInChildren<engine::LineRenderer>())
                                     .Required();
    line.startColor = {0, 0, 1, 1};
    line.startWidth = kRopeWidth;
    line.endWidth = kRopeWidth;
    const engine::Input& input = engine().input;
    // A finger or the left mouse button.
    if (input.PrimaryPointerDown()) grabbing = true;
    if (input.PrimaryPointer()) {
        // The line needs its two points before either can be set, since releasing the pointer
        // leaves it with none.
        line.SetPositionCount(2);
        engine::SceneObject* nearest = FindNearest();
        // The flag limits hooking to once per press, so the body keeps its anchor even when it
        // swings closer to another. With no anchor found it stays raised, and the search goes on
        // while the pointer is held.
        if (grabbing && nearest) {
            line.SetPosition(1, nearest->transform().position());
            Hook(*nearest);
            grabbing = false;
        }
        // Every frame: the rope follows the body while its far end stays at the anchor.
        line.SetPosition(0, transform().position());
    }
    if (input.PrimaryPointerUp()) {
        line.SetPositionCount(0);
        ReleaseAnchors();
    }
}

engine::SceneObject* HingeMovement::FindNearest() const {
    engine::SceneObject* nearest = nullptr;
    float nearestDistance = 0;
    engine::Vector3 here = transform().position();
    for (engine::SceneObject* anchor : scene().FindAllWithTag("Hinge")) {
        engine::Vector3 apart = anchor->transform().position() - here;
        // The squared distance is enough for comparing and saves a square root: an anchor 3 across
        // and 4 up gives 25, which beats one 6 across at 36.
        float distance = glm::dot(apart, apart);
        if (!nearest || distance < nearestDistance) {
            nearest = anchor;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void HingeMovement::Hook(engine::SceneObject& anchor) {
    engine::HingeJoint2D& joint = engine::Ref<engine::HingeJoint2D>(JointOf(anchor)).Required();
    // The joint sits on the anchor and the swinging body is attached to it, so clearing
    // connectedBody is all a release takes.
    joint.connectedBody = gameObject().GetComponentInChildren<engine::Rigidbody2D>();
}

// Every anchor lets go, also ones another swinger hooked.
void HingeMovement::ReleaseAnchors() {
    for (engine::SceneObject* anchor : scene().FindAllWithTag("Hinge"))
        if (engine::HingeJoint2D* joint = JointOf(*anchor)) joint->connectedBody = nullptr;
}

}  // namespace game
