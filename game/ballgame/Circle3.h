#pragma once

#include "game/ballgame/CirclePattern.h"

namespace game {

// A ring pattern. Turns steadily about its own -y, 20 degrees per second faster than
// BallHandler::rotationSpeed; it has no RotateCirlce, so its drop's end goes unheard.
class Circle3 : public CirclePattern {
public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
