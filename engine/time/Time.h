#pragma once

namespace engine {

// The frame clock. Game time is scaled by `timeScale`; 0 pauses timed waits and physics.
struct Time {
    float deltaTime = 0;  // scaled; the fixed step length inside fixed updates
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled game time since start
    double unscaledTime = 0;
    long long frameCount = 0;
    float fixedAccumulator = 0;
};

}  // namespace engine
