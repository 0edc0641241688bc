#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Paints its mesh renderer in `activeColor` once, before the first frame.
class ChangingColor : public engine::Component {
public:
    engine::Color activeColor;

    static void Register(engine::Registry& registry);

    void Start() override;
};

}  // namespace game
