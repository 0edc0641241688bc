#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// Scatters 20 enemies over a square around the scene's origin when the level starts.
class SpawnManager : public engine::Component {
public:
    engine::TemplateRef enemyTemplate;
    // Half-widths of the square; not the scene's to change.
    float spawnRangeX = 20;
    float spawnRangeZ = 20;

    static void Register(engine::Registry& registry);

    void Start() override;
};

}  // namespace game
