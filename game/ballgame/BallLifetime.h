#pragma once

#include "engine/scene/Component.h"

namespace game {

// A ball leaves the scene `lifetime` seconds after it was fired, so shooters that fire every
// frame keep a bounded number alive (rate times lifetime).
class BallLifetime : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    float lifetime = 10;

    void Start() override;
};

}  // namespace game
