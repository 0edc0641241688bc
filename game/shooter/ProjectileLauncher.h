#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace game {

// A simpler launcher: fires a projectile along its spawn location's up direction.
class ProjectileLauncher : public engine::Component {
public:
    engine::TemplateRef projectileTemplate;
    engine::Ref<engine::SceneObject> projectileSpawnLocation;
    float launchPower = 0;

    static void Register(engine::Registry& registry);

    void Launch();
};

}  // namespace game
