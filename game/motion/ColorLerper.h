#pragma once

#include "engine/physics/Collider.h"
#include "game/motion/ColorBlender.h"

namespace game {

// A colour blender that the runner switches on by walking into its volume (for good).
class ColorLerper : public ColorBlender {
public:
    static void Register(engine::Registry& registry);

    // By name: only an object called "Player" switches it on, whatever its tag.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
