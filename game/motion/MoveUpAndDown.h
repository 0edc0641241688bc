#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// Travels along z within distance of where it starts; a qualifying contact stops it.
class MoveUpAndDown : public engine::Component {
public:
    float speed = 0;
    float distance = 0;
    float minZ = 0;
    float maxZ = 0;
    bool right = false;
    bool dontMove = false;
    bool stop = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
