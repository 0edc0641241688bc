/*
 * Turns mouse movement into two rotations each update: a bounded tilt kept in `xRotation` for this
 * object, and a yaw added to whatever rotation `playerBody` has.
 */
#include "game/economy/MouseLook.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace game {

void MouseLook::Register(engine::Registry& registry) {
    registry.Register<MouseLook>("MouseLook")
        .Field("mouseSensitivity", &MouseLook::mouseSensitivity)
        .Field("playerBody", &MouseLook::playerBody)
        .State("xRotation", &MouseLook::xRotation);
}

void MouseLook::Update() {
    const engine::Input& input = engine().input;
    float deltaTime = engine().time.deltaTime;
    float mouseX = input.GetAxis("Mouse X") * mouseSensitivity * deltaTime;
    float mouseY = input.GetAxis("Mouse Y") * mouseSensitivity * deltaTime;
    // The stored sum itself is clamped, so no excess builds up: at -28 a mouseY of 5 gives -30,
    // and a following -5 gives -25 at once.
    xRotation = std::clamp(xRotation - mouseY, -30.0f, 30.0f);
    transform().SetLocalRotation(engine::QuaternionFromEuler({xRotation, 0, 0}));
    engine::Transform& body = playerBody->transform();
    body.SetRotation(engine::QuaternionFromEuler({0, mouseX, 0}) * body.rotation());
}

}  // namespace game
