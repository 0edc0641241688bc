#pragma once

#include "engine/scene/Component.h"

namespace game {

// Spins its object about its own y at 30 * turnSpeed degrees per second.
class RotatorY : public engine::Component {
public:
    float turnSpeed = 1;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
