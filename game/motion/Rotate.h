#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Spins its object by eulerAngles * speed degrees per second about its own axes.
class Rotate : public engine::Component {
public:
    float speed = 0;
    engine::Vector3 eulerAngles{0, 0, 0};

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
