#pragma once

#include "game/ballgame/CirclePattern.h"

namespace game {

// A ring pattern that swings 0.75 turn (270 degrees) about its own y and back, pausing
// 0.5 s before each stroke.
class Circle4 : public CirclePattern {
public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void RotateCirlce();
};

}  // namespace game
