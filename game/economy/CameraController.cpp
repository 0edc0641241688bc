/*
 * Moves a camera around a target object that it creates in front of itself at start. `Init`
 * measures the starting view, and `LateUpdate` then turns mouse and key input into a wanted
 * distance, a rotation or a shift of the target. The camera's position is not steered directly: it
 * is worked out anew each frame from the target, `rotation` and `currentDistance`. `Orbit` and
 * `Pan` therefore only change those inputs and must run before the position is computed.
 */
#include "game/economy/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

// The clamp matters because rounding can push the dot product of two unit vectors slightly past 1,
// for which acos gives NaN. Neither vector may have zero length.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

// Holding t to 0..1 stops a long frame from overshooting: 0.3 seconds at a dampening of 5 gives
// 1.5, which lands exactly on `to`.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// The target, the angles, distances and rotations are worked out when it starts.
void CameraController::Register(engine::Registry& registry) {
    registry.Register<CameraController>("CameraController")
        .State("target", &CameraController::target)
        .Field("targetOffset", &CameraController::targetOffset)
        .Field("distance", &CameraController::distance)
        .Field("maxDistance", &CameraController::maxDistance)
        .Field("minDistance", &CameraController::minDistance)
        .Field("xSpeed", &CameraController::xSpeed)
        .Field("ySpeed", &CameraController::ySpeed)
        .Field("yMinLimit", &CameraController::yMinLimit)
        .Field("yMaxLimit", &CameraController::yMaxLimit)
        .Field("zoomRate", &CameraController::zoomRate)
        .Field("panSpeed", &CameraController::panSpeed)
        .Field("zoomDampening", &CameraController::zoomDampening)
        .State("xDeg", &CameraController::xDeg)
        .State("yDeg", &CameraController::yDeg)
        .State("currentDistance", &CameraController::currentDistance)
        .State("desiredDistance", &CameraController::desiredDistance)
        .State("currentRotation", &CameraController::currentRotation)
        .State("desiredRotation", &CameraController::desiredRotation)
        .State("rotation", &CameraController::rotation)
        .State("position", &CameraController::position);
}

void CameraController::Init() {
    engine::Transform& camera = transform();
    engine::SceneObject& fake = scene().CreateObject("Fake Cam Target");
    fake.transform().SetPosition(camera.position() + camera.forward() * distance);
    target = fake;
    distance = glm::distance(camera.position(), fake.transform().position());
    currentDistance = distance;
    desiredDistance = distance;
    // `LateUpdate` uses `rotation` even before the first orbit. Left at identity, it would swing
    // the camera round to the target's negative z side on the first frame.
    position = camera.position();
    rotation = camera.rotation();
    currentRotation = rotation;
    desiredRotation = rotation;
    xDeg = AngleBetween({1, 0, 0}, camera.right());
    yDeg = AngleBetween({0, 1, 0}, camera.up());
}

void CameraController::LateUpdate() {
    const engine::Input& input = engine().input;
    float deltaTime = engine().time.deltaTime;
    // This test has to come first, since the orbit test below also holds while Control is down.
    // The step scales with the distance: from 10, with a mouse move of 1, a frame of 0.02 seconds
    // and a rate of 40, the change is 10 * -0.1, giving 9.
    if (input.GetMouseButton(0) && input.GetKey("LeftAlt") && input.GetKey("LeftControl"))
        desiredDistance += std::fabs(desiredDistance) * (input.GetAxis("Mouse Y") * deltaTime *
                                                         static_cast<float>(zoomRate) * -0.125f);
    else if (input.GetMouseButton(0) && input.GetKey("LeftAlt"))
        Orbit(deltaTime);
    else if (input.GetMouseButton(0) && input.GetKey("Q"))
        Pan();

    desiredDistance -= input.GetAxis("Mouse ScrollWheel") * deltaTime *
                       static_cast<float>(zoomRate) * std::fabs(desiredDistance);
    // Limits the result of both zooms before it is smoothed. `minDistance` must not exceed
    // `maxDistance`, or std::clamp is undefined.
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = Lerp(currentDistance, desiredDistance, deltaTime * zoomDampening);

    // With the target at the origin, no rotation, no offset and a distance of 5, the camera stands
    // at (0, 0, -5). `targetOffset` is not turned with the camera.
    position = target->transform().position() -
               (rotation * engine::Vector3(0, 0, 1) * currentDistance + targetOffset);
    transform().SetPosition(position);
}

void CameraController::Orbit(float deltaTime) {
    const engine::Input& input = engine().input;
    xDeg += input.GetAxis("Mouse X") * xSpeed * 0.02f;
    yDeg -= input.GetAxis("Mouse Y") * ySpeed * 0.02f;
    // At a speed of 200 a mouse move of 1 turns 4 degrees, so a pitch of 78 going up to 82 stops
    // at 80 with the default limits.
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = engine::QuaternionFromEuler({yDeg, xDeg, 0});
    currentRotation = transform().rotation();
    // Covers part of the remaining turn each frame, a tenth at 0.02 seconds and a dampening of 5.
    // It runs only while orbiting, so releasing the button stops the turn where it is.
    rotation = glm::slerp(currentRotation, desiredRotation,
                          std::clamp(deltaTime * zoomDampening, 0.0f, 1.0f));
    transform().SetRotation(rotation);
}

void CameraController::Pan() {
    const engine::Input& input = engine().input;
    engine::Transform& point = target->transform();
    // The target takes on the camera's rotation so that its own left is the camera's left.
    // Dragging right then moves the target left, and the camera goes with it when `LateUpdate`
    // computes the position.
    point.SetRotation(transform().rotation());
    point.Translate(point.rotation() * engine::Vector3(-1, 0, 0) * input.GetAxis("Mouse X") *
                    panSpeed);
    point.Translate(-transform().up() * input.GetAxis("Mouse Y") * panSpeed);
}

float CameraController::ClampAngle(float angle, float min, float max) {
    // Takes off at most one full turn before limiting: 370 becomes 10, and -370 becomes -10.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

}  // namespace game
