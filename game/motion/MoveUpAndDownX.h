#pragma once

#include "game/motion/BoundedMover.h"

namespace game {

// Travels along z between bounds set in the scene; contacts do not stop it.
class MoveUpAndDownX : public BoundedMover {
public:
    float minZ = 0;
    float maxZ = 0;

    MoveUpAndDownX() : BoundedMover({0, 0, 1}, Bounds::FromScene, Contact::Ignored) {}

    static void Register(engine::Registry& registry);

protected:
    float& lower() override { return minZ; }
    float& upper() override { return maxZ; }
};

}  // namespace game
