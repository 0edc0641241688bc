#pragma once

#include "game/shooter/FourWayEmitter.h"

namespace game {

// Throws projectiles in up to four directions, the first throw after 2 seconds; each
// projectile is removed 10 seconds after its throw.
class Fireball4Dir : public FourWayEmitter {
public:
    static void Register(engine::Registry& registry);

protected:
    float FirstThrowDelay() const override { return 2; }
    std::optional<float> CopyLifetime() const override { return 10; }
};

}  // namespace game
