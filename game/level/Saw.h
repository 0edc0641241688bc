#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// Cuts the first thing it touches in two, where it touches it; once.
class Saw : public engine::Component {
public:
    bool cutted = false;

    static void Register(engine::Registry& registry);

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
