/*
 * Applies buoyancy once per physics step: a share of gravity every time, then, only while this
 * object's own position is under the wave, a lift and two damping terms scaled by the same depth
 * factor.
 */
#include "game/motion/Floater.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "game/motion/WaveManager.h"

namespace game {

void Floater::Register(engine::Registry& registry) {
    registry.Register<Floater>("Floater")
        .Field("rigidBody", &Floater::rigidBody)
        .Field("depthBeforeSubmerged", &Floater::depthBeforeSubmerged)
        .Field("displacementAmount", &Floater::displacementAmount)
        .Field("floaterCount", &Floater::floaterCount)
        .Field("waterDrag", &Floater::waterDrag)
        .Field("waterAngularDrag", &Floater::waterAngularDrag);
}

void Floater::FixedUpdate() {
    engine::Rigidbody& body = *rigidBody;
    engine::Vector3 gravity = engine().physics.gravity();
    engine::Vector3 position = transform().position();
    // Divided so that several floaters on one body add up to one gravity: four of them with
    // floaterCount 4 give a quarter each. The count must not be 0.
    body.AddForce(gravity / floaterCount, engine::ForceMode::Acceleration);
    float surface = WaveManager::instance->GetWaveHeight(position.x);
    if (position.y >= surface) return;
    // With the default fields, 0.5 below the surface gives 0.5 * 3 = 1.5 times gravity; from a
    // depth of 1 down it stays at 3.
    float lift =
        std::clamp((surface - position.y) / depthBeforeSubmerged, 0.0f, 1.0f) * displacementAmount;
    float step = engine().time.deltaTime;
    body.AddForce({0, std::fabs(gravity.y) * lift, 0}, engine::ForceMode::Acceleration);
    body.AddForce(-(lift * body.velocity * waterDrag * step), engine::ForceMode::VelocityChange);
    body.angularVelocity -= lift * body.angularVelocity * waterAngularDrag * step;
}

}  // namespace game
