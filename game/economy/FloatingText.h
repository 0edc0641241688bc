#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// A floating text that lifts itself by an offset and removes itself after a while.
class FloatingText : public engine::Component {
public:
    float DestroyTime = 3;
    engine::Vector3 offSet{0, 2, 0};

    static void Register(engine::Registry& registry);

    void Start() override;
};

}  // namespace game
