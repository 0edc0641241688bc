/*
 * Drives the runner from the pointer and gathers pickups through trigger contacts. Update sets the
 * forward run through the body's velocity and the sideways move through the transform. Once
 * `isPlaying` is set, lifting the pointer stops the steering but not the run. OnTriggerEnter
 * passes tagged pickups to Stack, which turns them from physics objects into parts of the stack.
 */
#include "game/colorstack/PlayerControllerStackColor.h"

#include <algorithm>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {
constexpr float kPointerRayLength = 100;
}

// The body is taken from the runner's own object, so it is not a scene field.
void PlayerControllerStackColor::Register(engine::Registry& registry) {
    registry.Register<PlayerControllerStackColor>("PlayerControllerStackColor")
        .Field("myColor", &PlayerControllerStackColor::myColor)
        .Field("myRends", &PlayerControllerStackColor::myRends)
        .Field("isPlaying", &PlayerControllerStackColor::isPlaying)
        .Field("forwardSpeed", &PlayerControllerStackColor::forwardSpeed)
        .State("myRB", &PlayerControllerStackColor::myRB)
        .Field("sideLerpSpeed", &PlayerControllerStackColor::sideLerpSpeed)
        .State("parentPickup", &PlayerControllerStackColor::parentPickup)
        .Field("stackPosition", &PlayerControllerStackColor::stackPosition)
        .Method("SetColor", &PlayerControllerStackColor::SetColor);
}

void PlayerControllerStackColor::Start() {
    // Fetched before the run begins, because MoveForward writes to this body.
    myRB = GetComponent<engine::Rigidbody>();
    SetColor(myColor);
}

void PlayerControllerStackColor::SetColor(engine::Color colorIn) {
    // Stored as well as painted, so `myColor` keeps matching the renderers after a later call.
    myColor = colorIn;
    for (const auto& renderer : myRends) renderer->color = colorIn;
}

void PlayerControllerStackColor::Update() {
    // Tested before the pointer is read, so a first touch starts the run one frame later.
    if (isPlaying) MoveForward();
    if (engine().input.PrimaryPointer()) {
        // The frame of the first touch steers but does not run yet.
        isPlaying = true;
        MoveSideways();
    }
}

void PlayerControllerStackColor::MoveForward() {
    // All three components: the run never falls or bounces.
    myRB->velocity = engine::Vector3(0, 0, 1) * forwardSpeed;
}

void PlayerControllerStackColor::MoveSideways() {
    std::optional<engine::Vector2> pointer = engine().input.PrimaryPointer();
    // Asked again here because the method is public and may be called with no pointer down.
    if (!pointer) return;
    engine::Ray ray =
        engine::RequireMainCamera(scene()).ScreenPointToRay({pointer->x, pointer->y, 0});
    std::optional<engine::RaycastHit> hit =
        engine().physics.Raycast(ray.origin, ray.direction, kPointerRayLength);
    // A ray that meets nothing within its length leaves x as it was.
    if (!hit) return;
    // The share of the gap closed in this frame. With a `sideLerpSpeed` of 10 and a frame of 0.02
    // s it is 0.2, so from x 0 towards 5 the runner moves to 1. A frame of 0.15 s would give 1.5;
    // the clamp makes it 1, so the runner lands on the point and not past it.
    float f = std::clamp(sideLerpSpeed * engine().time.deltaTime, 0.0f, 1.0f);
    engine::Vector3 position = transform().position();
    position.x += (hit->point.x - position.x) * f;
    transform().SetPosition(position);
}

void PlayerControllerStackColor::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    Log(object.tag);
    // Every colour is taken.
    if (!object.CompareTag("Pickup")) return;
    Stack(object, other);
}

void PlayerControllerStackColor::Stack(engine::SceneObject& pickup, engine::Collider& volume) {
    // Kinematic, the pickup is no longer moved by forces, and with its collider off it cannot set
    // off another trigger.
    pickup.RequireComponent<engine::Rigidbody>().isKinematic = true;
    volume.SetEnabled(false);
    engine::Vector3 stackPoint = stackPosition->transform().position();
    if (!parentPickup) {
        parentPickup = &pickup;
    } else {
        // Only the first pickup rises; each new one takes the stack point itself.
        engine::Transform& first = parentPickup->transform();
        // The newcomer's y scale serves as its height. With pickups of 0.5, the first stands 1.0
        // higher after two more.
        first.SetPosition(first.position() +
                          engine::Vector3(0, pickup.transform().localScale().y, 0));
    }
    pickup.transform().SetPosition(stackPoint);
    // As a child of the stack point, the pickup moves along with it from here on.
    pickup.transform().SetParent(&stackPosition->transform(), true);
}

}  // namespace game
