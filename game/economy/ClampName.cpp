#include "game/economy/ClampName.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

namespace game {

void ClampName::Update() {
    const engine::Camera& camera =
        engine::Ref<engine::Camera>(engine::FindMainCamera(scene())).Required();
    panel->transform().SetPosition(camera.WorldToScreenPoint(transform().position()));
}

}  // namespace game
