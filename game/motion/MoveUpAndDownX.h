#pragma once

#include "engine/scene/Component.h"

namespace game {

// Travels along z between bounds set in the scene; contacts do not stop it.
class MoveUpAndDownX : public engine::Component {
public:
    float speed = 0;
    float distance = 0;
    float minZ = 0;
    float maxZ = 0;
    bool right = false;
    bool dontMove = false;
    bool stop = false;

    void Update() override;
};

}  // namespace game
