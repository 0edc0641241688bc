#pragma once

#include "engine/scene/Component.h"
#include "game/motion/SwipeData.h"

namespace game {

// Writes each swipe's direction to the developer console.
class SwipeLogger : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    void Awake() override;
    void SwipeDetector_OnSwipe(SwipeData data);
};

}  // namespace game
