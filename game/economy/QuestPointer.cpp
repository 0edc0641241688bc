#include "game/economy/QuestPointer.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// A vector too short to have a direction normalises to zero, so the angle stays finite.
engine::Vector3 Normalised(const engine::Vector3& v) {
    constexpr float kShortest = 1e-5f;
    float length = glm::length(v);
    return length > kShortest ? v / length : engine::Vector3(0, 0, 0);
}

}  // namespace

// The target and the pointer are set when it is created, so neither is a scene field.
void QuestPointer::Register(engine::Registry& registry) {
    registry.Register<QuestPointer>("QuestPointer")
        .State("targetPosition", &QuestPointer::targetPosition)
        .State("pointerRect", &QuestPointer::pointerRect)
        .Field("rd", &QuestPointer::rd)
        .Method("GetAngleFromVectorFloat", &QuestPointer::GetAngleFromVectorFloat);
}

void QuestPointer::Awake() {
    targetPosition = {0, 0, 0};
    engine::Transform* pointer = transform().Find("Pointer");
    pointerRect = pointer ? pointer->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void QuestPointer::Update() {
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    engine::Vector3 d = Normalised(targetPosition - camera.transform().position());
    pointerRect->transform().SetLocalEulerAngles({0, 0, GetAngleFromVectorFloat(d)});
}

float QuestPointer::GetAngleFromVectorFloat(const engine::Vector3& dir) {
    engine::Vector3 n = Normalised(dir);
    float angle = std::atan2(n.z, n.x) * kDegreesPerRadian;
    if (angle < 0) angle += 360;
    return angle;
}

}  // namespace game
