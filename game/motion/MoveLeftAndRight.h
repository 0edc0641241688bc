#pragma once

#include "game/motion/BoundedMover.h"

namespace game {

// Travels along x within distance of where it starts; a qualifying contact stops it.
class MoveLeftAndRight : public BoundedMover {
public:
    float minX = 0;
    float maxX = 0;

    MoveLeftAndRight() : BoundedMover({1, 0, 0}, Bounds::AroundStart, Contact::Stops) {}

    static void Register(engine::Registry& registry);

protected:
    float& lower() override { return minX; }
    float& upper() override { return maxX; }
};

}  // namespace game
