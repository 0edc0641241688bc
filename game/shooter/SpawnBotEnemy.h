#pragma once

#include "game/shooter/FourWayEmitter.h"

namespace game {

// Launches copies of a template in up to four directions every `spawnInterval` seconds, the
// first after one interval; the copies stay.
class SpawnBotEnemy : public FourWayEmitter {
public:
    static void Register(engine::Registry& registry);

protected:
    float FirstThrowDelay() const override { return spawnInterval; }
    std::optional<float> CopyLifetime() const override { return std::nullopt; }
};

}  // namespace game
