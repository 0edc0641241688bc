#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// Travels along x within distance of where it starts; a qualifying contact stops it.
class MoveLeftAndRight : public engine::Component {
public:
    float speed = 0;
    float distance = 0;
    float minX = 0;
    float maxX = 0;
    bool right = false;
    bool dontMove = false;
    bool stop = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
