#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class TimedSequence;
}

namespace game {

// Builds a full grid of blocks at its own place when the level starts, one row per frame.
class SpawnManagerOnPoint : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    engine::TemplateRef block;
    float spawnRangeX = 20;
    float spawnRangeZ = 20;
    float spawnRangeY = 0;
    float rangeX = 0;
    float rangeY = 0;
    float rangeZ = 0;
    int spawnCount = 0;
    int depth = 2;
    int height = 2;
    int width = 2;
    engine::Vector3 offset{0, 0, 0};

    void Awake() override;
    void Start() override;

    // At the spawner's own place; the offset given is not added.
    engine::TimedSequence BuildBlocksFixed(float ox, float oy, float oz);
    // At the offset plus the spawner's place, the top two layers thinned.
    engine::TimedSequence BuildBlocksRandom(float ox, float oy, float oz);
};

}  // namespace game
