#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class RayTest;

// Rings the ray tool's dropper with its polygon every frame, so the player sees where it is.
class PolygonMarker : public engine::Component {
public:
    engine::Ref<RayTest> rayTest;
    int vertexNumber = 6;
    float radius = 1;
    engine::Vector3 offset{0, 0, 0};  // from the dropper to the polygon's centre
    float startWidth = 0.1f;
    float endWidth = 0.1f;

    static void Register(engine::Registry& registry);

    void LateUpdate() override;
};

}  // namespace game
