#pragma once

#include "engine/scene/Component.h"

namespace game {

// A projectile that vanishes when it touches the player; the player is not otherwise hurt.
class HurtPlayerByFireBall : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
