#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat band through world-space points, `width` across, turned to face the camera.
class LineRenderer : public Component {
public:
    static void Register(Registry& registry);

    std::vector<Vector3> points;
    float width = 0.1f;
    Color color;
};

}  // namespace engine
