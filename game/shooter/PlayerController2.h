#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A third-person walker on a capsule mover: the axes "Horizontal" and "Vertical" walk it along
// the main camera's right and forward (their vertical parts too), "Jump" leaves the ground at
// sqrt(jumpHeight * -3 * gravityValue), and gravity pulls it down.
class PlayerController2 : public engine::Component {
public:
    engine::Ref<engine::CharacterController> controller;
    engine::Vector3 playerVelocity{0, 0, 0};
    bool groundedPlayer = false;
    float playerSpeed = 2;
    float jumpHeight = 1;
    float gravityValue = -9.81f;
    engine::Ref<engine::SceneObject> cameraTransform;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
