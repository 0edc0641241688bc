#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// Throws a projectile backwards (along its own -z) every 4 seconds, the first after 2.
class Fireball : public engine::Component {
public:
    engine::TemplateRef ftemplate;
    float throwForce = 2;

    static void Register(engine::Registry& registry);

    void Start() override;
    // Runs through the delayed call it schedules.
    void ThrowFireball();
};

}  // namespace game
