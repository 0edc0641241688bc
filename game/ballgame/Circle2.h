#pragma once

#include "game/ballgame/CirclePattern.h"

namespace game {

// A ring pattern that swings 0.8 turn (288 degrees) about its own y and back, pausing
// 0.4 s before each stroke.
class Circle2 : public CirclePattern {
public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void RotateCirlce();
};

}  // namespace game
