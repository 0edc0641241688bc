#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// A ball spout: every frame it drops a ball of its colour from where it stands, and keeps the
// runner jogging with a box.
class BallManager : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    static inline float rotationSpeed = 75;
    static inline engine::Color oneColor{0, 1, 0, 1};
    engine::TemplateRef ball;
    float speed = 2;

    void Update() override;
    void HitBall();
    void MakeANewCircle();
};

}  // namespace game
