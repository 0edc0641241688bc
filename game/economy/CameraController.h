#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A free camera for looking round a scene, on the camera's own object: with the left mouse
// button, Left Alt orbits round a target point, Left Alt with Left Control zooms, Q pans; the
// wheel zooms at any time.
class CameraController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 targetOffset{0, 0, 0};
    float distance = 5;
    float maxDistance = 100;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float panSpeed = 0.3f;
    float zoomDampening = 5;
    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    engine::Quaternion currentRotation{1, 0, 0, 0};
    engine::Quaternion desiredRotation{1, 0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 position{0, 0, 0};

    static void Register(engine::Registry& registry);

    void Start() override { Init(); }
    void LateUpdate() override;

    void Init();
    static float ClampAngle(float angle, float min, float max);

private:
    void Orbit(float deltaTime);
    void Pan();
};

}  // namespace game
