/*
 * Projects this object's world position through the main camera each frame and places the panel at
 * that screen point, so it follows movement of the object and the camera alike.
 */
#include "game/economy/ClampName.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void ClampName::Register(engine::Registry& registry) {
    registry.Register<ClampName>("ClampName").Field("panel", &ClampName::panel);
}

void ClampName::Update() {
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    panel->transform().SetPosition(camera.WorldToScreenPoint(transform().position()));
}

}  // namespace game
