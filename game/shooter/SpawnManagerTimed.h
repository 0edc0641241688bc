#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// Drops a copy of a template along its own downward axis every 4 seconds, the first after 2.
class SpawnManagerTimed : public engine::Component {
public:
    engine::TemplateRef enemyTemplate;
    float rangeX = 0;
    float rangeY = 0;
    float rangeZ = 0;
    int spawnCount = 0;
    float throwForce = 2;

    static void Register(engine::Registry& registry);

    void Start() override;
    // Runs through the delayed call it schedules.
    void ThrowFireball();
};

}  // namespace game
