#pragma once

#include "engine/scene/Component.h"

namespace game {

// Tumbles its object about all three of its own axes at fixed rates.
class Rotator3Axis : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
