/*
 * Carries out what BallStrike decides: ChangeColor paints a segment and removes the ball, and
 * HeartsFun ends the level through BallHandler. The contact sound is separate and plays at each
 * collision.
 */
#include "game/ballgame/ColorChanger.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/ballgame/BallHandler.h"
#include "game/ballgame/BallManager.h"
#include "game/flow/AudioManager.h"

namespace game {

namespace {
constexpr int kColorChangerSound = 4;
}  // namespace

void ColorChanger::OnCollisionEnter(const engine::Collision&) {
    AudioManager::instance->PlaySFX(kColorChangerSound);
}

// Switching the renderer on is what marks a segment as painted for BallStrike. The ball goes last,
// since this sequence belongs to it.
engine::TimedSequence ColorChanger::ChangeColor(engine::Ref<engine::SceneObject> g) {
    co_await engine::Seconds{0.1};
    Log("Change Color: " + g->name);
    auto& renderer = g->RequireComponent<engine::MeshRenderer>();
    renderer.SetEnabled(true);
    renderer.color = BallManager::oneColor;
    scene().Destroy(gameObject());
}

void ColorChanger::HeartsFun(engine::Ref<engine::SceneObject>) {
    // With 3 hearts saved a hurdle hit costs nothing here. With 1, HeartsLow then saves 0, so
    // another ball striking a hurdle before the restart returns here and does not fail the level
    // twice.
    if (engine().store.GetInt("hearts") != 1) return;
    auto* handler = scene().FindObjectOfType<BallHandler>();
    if (!handler) throw engine::MissingReferenceError("the scene has no BallHandler");
    handler->FailGame();
    handler->HeartsLow();
}

void ColorChanger::Register(engine::Registry& registry) {
    registry.Register<ColorChanger>("ColorChanger")
        .Field("newMaterialRef", &ColorChanger::newMaterialRef)
        .Listeners("OnFloorTrigger", &ColorChanger::OnFloorTrigger)
        .Field("missionType", &ColorChanger::missionType)
        .Field("splashTimeInterval", &ColorChanger::splashTimeInterval)
        .State("rand", &ColorChanger::rand)
        .Method("ChangeColor", &ColorChanger::ChangeColor)
        .Method("HeartsFun", &ColorChanger::HeartsFun);
}

}  // namespace game
