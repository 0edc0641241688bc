#pragma once

#include "game/motion/BoundedMover.h"

namespace game {

// Travels along y between bounds set in the scene; a qualifying contact stops it.
class MoveUpAndDownY : public BoundedMover {
public:
    float minY = 0;
    float maxY = 0;

    MoveUpAndDownY() : BoundedMover({0, 1, 0}, Bounds::FromScene, Contact::Stops) {}

    static void Register(engine::Registry& registry);

protected:
    float& lower() override { return minY; }
    float& upper() override { return maxY; }
};

}  // namespace game
