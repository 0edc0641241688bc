#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Moves a fixed step every frame along its chosen axis and turns back every `accumulation`
// seconds.
class ObstacleMoveZ : public engine::Component {
public:
    engine::Vector3 randomVector{0, 0, 0};
    float animSpeed = 0;
    float currentAccumulation = 0;
    engine::Vector3 startPosition{0, 0, 0};
    float rangeStart = 0;
    float rangeEnd = 0;
    bool isUp = false;
    bool isDown = false;
    bool move = false;
    int count = 0;
    float accumulation = 0;
    bool X = false;
    bool Y = false;
    bool Z = false;
    bool waitPeriod = false;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;

private:
    void StepAlong(int axis);
};

}  // namespace game
