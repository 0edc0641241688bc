#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Gives the camera a jolt: the live rig shakes by up to `amplitude` on each axis, dying away
// over `duration` seconds.
class ImpulseSource : public Component {
public:
    static void Register(Registry& registry);

    float amplitude = 0.3f;
    float duration = 0.25f;

    // Without a live rig nothing shakes.
    void GenerateImpulse();
};

}  // namespace engine
