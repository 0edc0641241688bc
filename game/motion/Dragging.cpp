/*
 * Turns a single touch into a drag or a spawn. Update passes a new touch to TouchBegan, which
 * casts a ray and, on a can, stores the object, its depth and its offset from the finger. Later
 * moves of the same touch use those three until it ends.
 */
#include "game/motion/Dragging.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

void Dragging::Register(engine::Registry& registry) {
    registry.Register<Dragging>("Dragging")
        .State("dist", &Dragging::dist)
        .State("dragging", &Dragging::dragging)
        .State("offset", &Dragging::offset)
        .State("toDrag", &Dragging::toDrag)
        .Field("nextToSpawn", &Dragging::nextToSpawn);
}

void Dragging::Update() {
    const engine::Input& input = engine().input;
    // After a second finger the drag stays off until a new touch begins, even if one finger
    // remains.
    if (input.touchCount() != 1) {
        dragging = false;
        return;
    }
    const engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) TouchBegan(touch.position);
    // A touch that began on anything but a can is ignored from here on.
    if (!dragging) return;
    if (touch.phase == engine::TouchPhase::Moved) {
        const engine::Camera& camera = engine::RequireMainCamera(scene());
        engine::Vector3 under = camera.ScreenToWorldPoint({touch.position, dist});
        toDrag->transform().SetPosition(under + offset);
        Log("TouchPhase Moved");
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        dragging = false;
}

void Dragging::TouchBegan(const engine::Vector2& point) {
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    engine::Ray ray = camera.ScreenPointToRay({point, 0});
    std::optional<engine::RaycastHit> hit = engine().physics.Raycast(
        ray.origin, ray.direction, engine::Physics::kInfinity, engine::QueryTriggers::Collide);
    if (hit && hit->gameObject->CompareTag("can")) {
        toDrag = hit->gameObject;
        engine::Vector3 at = toDrag->transform().position();
        dist = at.z - camera.transform().position().z;
        // If the can is at x = 5 and the finger's point at 4.8, the offset is 0.2; moving the
        // finger to 6 puts the can at 6.2 instead of snapping its centre to the finger.
        offset = at - camera.ScreenToWorldPoint({point, dist});
        dragging = true;
    } else if (hit && hit->gameObject->CompareTag("cylinderph")) {
        // The dragging flag stays false here, so the spawned object does not follow this touch.
        scene().Instantiate(nextToSpawn, hit->gameObject->transform().position(),
                            engine::IdentityRotation());
        Log("Next object Instantiated... " + nextToSpawn->name);
    }
    Log("TouchPhase Began");
}

}  // namespace game
