#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Moves the runner: forward along +z once play has started, sideways by a horizontal drag
// (touch or mouse) or the left/right keys, within the track. It stops for good when the
// runner dies or reaches the finish; a paused game (time scale 0) holds it still.
class RunnerMover : public engine::Component {
public:
    float playerSpeed = 6;     // forward, units per second
    float turnSpeed = 6;       // sideways with keys, units per second
    float dragScale = 0.02f;   // sideways units per pixel of drag
    float trackHalfWidth = 3;  // |x| stays within this, around the start x

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;

private:
    bool ShouldRun() const;
    float SidewaysInput(float deltaTime);

    float startX_ = 0;
    bool dragging_ = false;
    engine::Vector2 lastPointer_{0, 0};
};

}  // namespace game
