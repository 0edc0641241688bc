/*
 * A timer adds up frame time and SwitchBeam flips the renderer and light whenever the current
 * phase has lasted long enough. Start must have fetched both components before Update uses them.
 */
#include "game/motion/LaserBlinking.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

void LaserBlinking::Register(engine::Registry& registry) {
    registry.Register<LaserBlinking>("LaserBlinking")
        .Field("onTime", &LaserBlinking::onTime)
        .Field("offTime", &LaserBlinking::offTime)
        .State("timer", &LaserBlinking::timer)
        .State("renderer", &LaserBlinking::renderer)
        .State("light", &LaserBlinking::light);
}

void LaserBlinking::Start() {
    renderer = GetComponent<engine::MeshRenderer>();
    light = GetComponent<engine::Light>();
}

// An offTime of 0 switches the beam back on in the frame it went off.
void LaserBlinking::Update() {
    timer += engine().time.deltaTime;
    if (renderer->enabled() && timer >= onTime) SwitchBeam();
    if (!renderer->enabled() && timer >= offTime) SwitchBeam();
}

void LaserBlinking::SwitchBeam() {
    // Time past the threshold is dropped: with onTime 0.05 and frames of 0.02 the beam goes off at
    // 0.06.
    timer = 0;
    renderer->SetEnabled(!renderer->enabled());
    light->SetEnabled(!light->enabled());
}

}  // namespace game
