#include "game/colorstack/CameraStackColor.h"

#include "engine/reflect/Registry.h"

namespace game {

// The distance is measured at the start, so it is not a scene field.
void CameraStackColor::Register(engine::Registry& registry) {
    registry.Register<CameraStackColor>("CameraStackColor")
        .Field("target", &CameraStackColor::target)
        .State("deltaZ", &CameraStackColor::deltaZ);
}

void CameraStackColor::Start() {
    deltaZ = transform().position().z - target->transform().position().z;
}

void CameraStackColor::Update() {
    engine::Vector3 position = transform().position();
    position.z = target->transform().position().z + deltaZ;
    transform().SetPosition(position);
}

}  // namespace game
