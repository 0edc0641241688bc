#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Switches the rigid bodies of its whole tree like a PhysicsModifier, then its own object's
// body the other way.
class PhysicsManager : public engine::Component {
public:
    static inline engine::Ref<PhysicsManager> instance;

    static void Register(engine::Registry& registry);

    void Start() override { instance = this; }
    void SetRigidbodyState(bool state);
};

}  // namespace game
