#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Chooses, each time it is enabled, which of three colour sets the rings take.
class ColorScript : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Color> color1;
    std::vector<engine::Color> color2;
    std::vector<engine::Color> color3;
    static inline std::vector<engine::Color> colorArray;

    void OnEnable() override { ChangeColor(); }
    void ChangeColor();
};

}  // namespace game
