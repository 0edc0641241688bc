#pragma once

#include "engine/camera/VirtualCameraExtension.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {
class Joystick;
}

namespace game {

class JoyButton;

// Turns its rig's view with the on-screen joystick plus the mouse: yaw without limit, pitch
// within ±`clampAngle` degrees. It acts after the rig's aim, and only while the rig follows
// something.
class PovCameraExtension : public engine::VirtualCameraExtension {
public:
    float horizontalSpeed = 10;
    float verticalSpeed = 10;
    float clampAngle = 80;
    engine::Vector3 startingRotation{0, 0, 0};
    engine::Vector3 joystickVector{0, 0, 0};
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<JoyButton> joyButton1;  // not used
    float mouseSensitivity = 50;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void PostPipelineStageCallback(engine::VirtualCamera& rig, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;
};

}  // namespace game
