#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// A colour-stack pickup: shows its colour; the runner takes it whatever the colour.
class PickupStackColor : public engine::Component {
public:
    int value = 0;
    engine::Color pickupColor;

    static void Register(engine::Registry& registry);

    void Start() override;
};

}  // namespace game
