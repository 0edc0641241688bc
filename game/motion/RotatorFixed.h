#pragma once

#include "engine/scene/Component.h"

namespace game {

// Tips its object over once, then spins it about its own (tipped) z.
class RotatorFixed : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
