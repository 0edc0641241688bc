#pragma once

#include "engine/scene/Transform.h"

namespace game {

// Cuts a cylinder lying along the world x axis (its local y turned onto x, its local scale y
// its half-length) in two at the cutter's x: two new cylinders, each a body of its own, that
// together span the old one and fall under gravity.
class Cutter {
public:
    static void Cut(engine::Transform& cuttedObject, engine::Transform& cutterTransform);
};

}  // namespace game
