#pragma once

#include "engine/scene/Component.h"

namespace game {

// Rocks its object about its own x: each frame it turns by the whole accumulated angle, which
// grows towards maxX (or shrinks towards minX) and starts again from 0 the other way.
class RotatorX : public engine::Component {
public:
    bool limitDelta = false;
    float currentAngle = 0;
    float maxAngle = 0;
    float speed = 0;
    float minX = 0;
    float maxX = 0;
    bool right = false;
    bool dontMove = false;
    bool stop = false;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
