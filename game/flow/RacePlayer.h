#pragma once

#include "engine/scene/Component.h"

namespace game {

// The player's racer. It takes the saved player name ("Player" when there is none) as its
// object's name when created, so the follow camera and the places know it, and runs at
// `sprintSpeed` while the screen is held (or Space or Up), else at `walkSpeed`.
class RacePlayer : public engine::Component {
public:
    float walkSpeed = 3;
    float sprintSpeed = 8;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Update() override;

    bool Sprinting() const;
};

}  // namespace game
