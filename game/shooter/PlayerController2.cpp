/*
 * Moves the character twice a frame: first the walk relative to the camera, then the vertical
 * motion of jump and gravity. Only playerVelocity carries over between frames; the walk never
 * enters it and so builds up no momentum. Start has to find the mover and the main camera before
 * Update uses them.
 */
#include "game/shooter/PlayerController2.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

void PlayerController2::Register(engine::Registry& registry) {
    registry.Register<PlayerController2>("PlayerController2")
        .State("controller", &PlayerController2::controller)
        .State("playerVelocity", &PlayerController2::playerVelocity)
        .State("groundedPlayer", &PlayerController2::groundedPlayer)
        .Field("playerSpeed", &PlayerController2::playerSpeed)
        .Field("jumpHeight", &PlayerController2::jumpHeight)
        .Field("gravityValue", &PlayerController2::gravityValue)
        .State("cameraTransform", &PlayerController2::cameraTransform);
}

void PlayerController2::Start() {
    controller = GetComponent<engine::CharacterController>();
    cameraTransform = &engine::RequireMainCamera(scene()).gameObject();
}

void PlayerController2::Update() {
    engine::CharacterController& mover = *controller;
    const engine::Input& input = engine().input;
    float deltaTime = engine().time.deltaTime;
    groundedPlayer = mover.isGrounded();
    // Without this, gravity would pile up while standing. Only a downward speed is cleared, so a
    // jump's rise survives.
    if (groundedPlayer && playerVelocity.y < 0) playerVelocity.y = 0;

    const engine::Transform& view = cameraTransform->transform();
    float h = input.GetAxis("Horizontal"), v = input.GetAxis("Vertical");
    mover.Move((v * view.forward() + h * view.right()) * deltaTime * playerSpeed);

    // -3, not -2: with the defaults it leaves the ground at 5.42 a second.
    if (input.GetButtonDown("Jump") && groundedPlayer)
        playerVelocity.y += std::sqrt(jumpHeight * -3.0f * gravityValue);
    // Gravity already acts on the jump's first frame: at 0.02 seconds, 5.42 becomes about 5.23
    // before the move.
    playerVelocity.y += gravityValue * deltaTime;
    mover.Move(playerVelocity * deltaTime);
}

}  // namespace game
