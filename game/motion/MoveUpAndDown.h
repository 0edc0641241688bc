#pragma once

#include "game/motion/BoundedMover.h"

namespace game {

// Travels along z within distance of where it starts; a qualifying contact stops it.
class MoveUpAndDown : public BoundedMover {
public:
    float minZ = 0;
    float maxZ = 0;

    MoveUpAndDown() : BoundedMover({0, 0, 1}, Bounds::AroundStart, Contact::Stops) {}

    static void Register(engine::Registry& registry);

protected:
    float& lower() override { return minZ; }
    float& upper() override { return maxZ; }
};

}  // namespace game
