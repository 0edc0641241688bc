#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// Gives way to its destroyed version when a scene-wired event calls it.
class Destructible : public engine::Component {
public:
    engine::TemplateRef destroyedVersion;

    static void Register(engine::Registry& registry);

    void DestructWall();
};

}  // namespace game
