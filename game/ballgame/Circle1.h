#pragma once

#include "game/ballgame/CirclePattern.h"

namespace game {

// A ring pattern. Drops fast, then turns steadily about its own +y at BallManager::rotationSpeed.
class Circle1 : public CirclePattern {
public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void RotateCirlce();
};

}  // namespace game
