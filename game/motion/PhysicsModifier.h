#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Switches the rigid bodies of its object and its descendants between kinematic (true) and
// simulated (false), for the scene's events.
class PhysicsModifier : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void SetRigidbodyState(bool state) { SetTreeKinematic(gameObject(), state); }
    // Every rigid body of `root` and its descendants (the PhysicsManager's first step too).
    static void SetTreeKinematic(engine::SceneObject& root, bool kinematic);
};

}  // namespace game
