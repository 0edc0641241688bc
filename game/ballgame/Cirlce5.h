#pragma once

#include "game/ballgame/CirclePattern.h"

namespace game {

// A ring pattern that swings a whole turn (360 degrees) about its own y and back, pausing
// 1.0 s before each stroke.
class Cirlce5 : public CirclePattern {
public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void RotateCirlce();
};

}  // namespace game
