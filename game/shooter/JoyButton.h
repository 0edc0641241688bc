#pragma once

#include "engine/scene/Component.h"

namespace game {

// An on-screen button that tells whether it is held.
class JoyButton : public engine::Component {
public:
    bool pressed = false;

    static void Register(engine::Registry& registry);

    void OnPointerDown() override { pressed = true; }
    void OnPointerUp() override { pressed = false; }
};

}  // namespace game
