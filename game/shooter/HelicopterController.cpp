/*
 * Sways a helicopter along two world axes until a collision stops it. Update runs Sway once per
 * free axis, and each axis has its own direction flag and distance counter, so the two strokes can
 * differ in length and turn at different moments. OnCollisionEnter sets `stop`, which Update
 * checks first and nothing here clears.
 */
#include "game/shooter/HelicopterController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "game/motion/BoundedMover.h"

namespace game {

void HelicopterController::Register(engine::Registry& registry) {
    registry.Register<HelicopterController>("HelicopterController")
        .Field("speed", &HelicopterController::speed)
        .Field("distanceZ", &HelicopterController::distanceZ)
        .Field("distanceY", &HelicopterController::distanceY)
        .Field("maxDistanceZ", &HelicopterController::maxDistanceZ)
        .Field("maxDistanceY", &HelicopterController::maxDistanceY)
        .Field("minZ", &HelicopterController::minZ)
        .Field("maxZ", &HelicopterController::maxZ)
        .Field("minY", &HelicopterController::minY)
        .Field("maxY", &HelicopterController::maxY)
        .Field("right", &HelicopterController::right)
        .Field("up", &HelicopterController::up)
        .Field("dontMoveZ", &HelicopterController::dontMoveZ)
        .Field("dontMoveY", &HelicopterController::dontMoveY)
        .State("stop", &HelicopterController::stop)
        .State("transforms", &HelicopterController::transforms)
        .Method("AnimationEnded", &HelicopterController::AnimationEnded);
}

// In world axes: the helicopter's own rotation plays no part.
void HelicopterController::Update() {
    if (stop) return;
    // distanceZ comes from the scene and counts as way already gone, so a value above zero
    // shortens the first stroke.
    if (!dontMoveZ) Sway({0, 0, 1}, right, distanceZ, maxDistanceZ);
    if (!dontMoveY) Sway({0, 1, 0}, up, distanceY, maxDistanceY);
}

void HelicopterController::Sway(const engine::Vector3& axis, bool& forward, float& travelled,
                                float stroke) {
    // Frame time makes the pace independent of the frame rate.
    float step = speed * engine().time.deltaTime;
    transform().Translate(forward ? axis * step : -axis * step);
    travelled += step;
    // The turn comes after the move, so a stroke can overshoot: with steps of 1 and a stroke of
    // 2.5 the counter goes 1, 2, 3 and turns at 3. The extra 0.5 is dropped, not carried into the
    // way back.
    if (travelled >= stroke) {
        forward = !forward;
        travelled = 0;
    }
}

void HelicopterController::OnCollisionEnter(const engine::Collision& collision) {
    if (!BoundedMover::StopsMover(collision)) return;
    stop = true;
    // Lifting the freeze lets physics turn the body; the object must have a Rigidbody.
    gameObject().RequireComponent<engine::Rigidbody>().freezeRotation = false;
}

}  // namespace game
