#pragma once

#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/motion/SwipeData.h"

namespace game {

// Draws the last swipe as a line between its two points, each 10 units in front of the main
// camera.
class SwipeDrawer : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    float zOffset = 10;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void SwipeDetector_OnSwipe(SwipeData data);
};

}  // namespace game
