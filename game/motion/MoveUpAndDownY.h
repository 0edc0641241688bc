#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// Travels along y between bounds set in the scene; a qualifying contact stops it.
class MoveUpAndDownY : public engine::Component {
public:
    float speed = 0;
    float distance = 0;
    float minY = 0;
    float maxY = 0;
    bool right = false;
    bool dontMove = false;
    bool stop = false;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
