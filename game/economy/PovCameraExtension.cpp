/*
 * Adds joystick and mouse input to a running pair of angles and writes them out as the camera's
 * orientation. Awake seeds the pair from the object's local angles, and the pipeline callback then
 * advances it. The result replaces the orientation in the state rather than adding to it.
 */
#include "game/economy/PovCameraExtension.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/shooter/JoyButton.h"

namespace game {

// The accumulated angles are the run's own.
void PovCameraExtension::Register(engine::Registry& registry) {
    registry.Register<PovCameraExtension>("PovCameraExtension")
        .Field("horizontalSpeed", &PovCameraExtension::horizontalSpeed)
        .Field("verticalSpeed", &PovCameraExtension::verticalSpeed)
        .Field("clampAngle", &PovCameraExtension::clampAngle)
        .State("startingRotation", &PovCameraExtension::startingRotation)
        .Field("joystickVector", &PovCameraExtension::joystickVector)
        .Field("joystick", &PovCameraExtension::joystick)
        .Field("joyButton1", &PovCameraExtension::joyButton1)
        .Field("mouseSensitivity", &PovCameraExtension::mouseSensitivity);
}

void PovCameraExtension::Awake() {
    startingRotation = transform().localEulerAngles();
    VirtualCameraExtension::Awake();
}

void PovCameraExtension::PostPipelineStageCallback(engine::VirtualCamera& rig,
                                                   engine::CameraStage stage,
                                                   engine::CameraState& state, float deltaTime) {
    // The other stages return here, so input is not counted again for them.
    if (stage != engine::CameraStage::Aim || !rig.follow) return;
    engine::Joystick* stick = joystick.Get();
    // Without a joystick the mouse is ignored too, and the state keeps the orientation it came
    // with.
    if (!stick) {
        Log("Joystick null");
        return;
    }
    const engine::Input& input = engine().input;
    // Both inputs are summed before scaling: a stick at 1 with speed 10 and a deltaTime of 0.02
    // adds 0.2 degrees.
    startingRotation.x +=
        (stick->Horizontal() + input.GetAxis("Mouse X")) * horizontalSpeed * deltaTime;
    startingRotation.y +=
        (stick->Vertical() + input.GetAxis("Mouse Y")) * verticalSpeed * deltaTime;
    startingRotation.y = std::clamp(startingRotation.y, -clampAngle, clampAngle);
    // The pair holds yaw in x and pitch in y, so they swap places in the Euler angles.
    state.orientation = engine::QuaternionFromEuler({-startingRotation.y, startingRotation.x, 0});
}

}  // namespace game
