/*
 * Turns game events into particle effects. Each handler picks a slot of one of the two template
 * lists and a position, and SpawnFacingCamera does the rest, so a new effect needs only a slot and
 * a place. Crate events reach three of the handlers through the subscriptions made in OnEnable;
 * the others wait for a direct call. Spawning at the runner needs Player's instance to be set.
 */
#include "game/flow/FXManager.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "game/runner/Collectible.h"
#include "game/runner/Crate.h"
#include "game/runner/Player.h"

namespace game {

namespace {

// Index checked: a scene with too few slots gets an error instead of a wild read.
const engine::TemplateRef& Slot(const std::vector<engine::TemplateRef>& slots, int index) {
    // A negative index becomes a huge size_t in the cast, so at() rejects it too.
    return slots.at(static_cast<size_t>(index));
}

// Turned like the main camera, so the effect faces it.
void SpawnFacingCamera(engine::Scene& scene, const engine::TemplateRef& effect,
                       const engine::Vector3& position) {
    const engine::Camera& camera = engine::RequireMainCamera(scene);
    scene.Instantiate(effect, position, camera.transform().rotation());
}

engine::Vector3 RunnerPosition() {
    return Player::instance->transform().position();
}

}  // namespace

// HandleFeedbackParticles takes a collectible, so it is reached through OnPickup only.
void FXManager::Register(engine::Registry& registry) {
    registry.Register<FXManager>("FXManager")
        .StaticState("instance", &FXManager::instance)
        .Field("scoreParticles", &FXManager::scoreParticles)
        .Field("triggerParticles", &FXManager::triggerParticles)
        .Method("HandleHitFeedbackParticles", &FXManager::HandleHitFeedbackParticles)
        .Method("HandleTriggerFeedbackParticles", &FXManager::HandleTriggerFeedbackParticles)
        .Method("HandleTriggerFeedbackParticlesByOrder",
                &FXManager::HandleTriggerFeedbackParticlesByOrder)
        .Method("HandleTriggerFailParticles", &FXManager::HandleTriggerFailParticles);
}

void FXManager::Awake() {
    engine::ClaimSingleton(instance, *this);
}

void FXManager::OnEnable() {
    // These three events use slots 0, 5 and 4 of triggerParticles in turn, so a scene with crates
    // needs at least six entries there.
    Crate::OnTriggerFinish.Add(this, &FXManager::HandleTriggerFeedbackParticles);
    Crate::OnTriggerPlate.Add(this, &FXManager::HandleTriggerFeedbackPoints);
    Crate::OnDie.Add(this, &FXManager::HandleTriggerFailParticles);
}

void FXManager::HandleFeedbackParticles(Collectible* collectible) {
    // The effect belongs where the pickup is, so this handler alone does not use the runner's
    // position.
    engine::Vector3 position = engine::Ref<Collectible>(collectible)->transform().position();
    SpawnFacingCamera(scene(), Slot(scoreParticles, 0), position);
}

void FXManager::HandleHitFeedbackParticles() {
    SpawnFacingCamera(scene(), Slot(scoreParticles, 1), RunnerPosition());
}

void FXManager::HandleTriggerFeedbackParticles() {
    SpawnFacingCamera(scene(), Slot(triggerParticles, 0), RunnerPosition());
}

void FXManager::HandleTriggerFeedbackParticlesByOrder(int i) {
    // The number is the slot itself: 0, 4 and 5 give the same effects as the finish, fail and
    // plate handlers.
    SpawnFacingCamera(scene(), Slot(triggerParticles, i), RunnerPosition());
}

void FXManager::HandleTriggerFailParticles() {
    SpawnFacingCamera(scene(), Slot(triggerParticles, 4), RunnerPosition());
}

void FXManager::HandleTriggerFeedbackPoints(Crate*) {
    SpawnFacingCamera(scene(), Slot(triggerParticles, 5), RunnerPosition());
}

}  // namespace game
