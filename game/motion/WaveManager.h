#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The scene's travelling wave: height amplitude * sin(x / length + offset) at world x, the
// phase `offset` advancing `speed` radians a second.
class WaveManager : public engine::Component {
public:
    static inline engine::Ref<WaveManager> instance;

    float amplitude = 1;
    float length = 2;
    float speed = 1;
    float offset = 0;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Update() override;
    float GetWaveHeight(float _x) const;
};

}  // namespace game
