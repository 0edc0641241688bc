/*
 * Ends particle effects by scheduling their objects' destruction on scaled time. An effect notes
 * when it was first enabled and, in Start, schedules its own object for whatever lifetime is left.
 * The SpawnEffect overloads also schedule the whole copy, since an effect on a child removes just
 * that child and would leave the root behind.
 */
#include "engine/effects/ParticleEffect.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Removes the spawned copy with its longest-lived effect (effects on children remove only
// their own objects).
void ScheduleRemoval(Scene& scene, SceneObject& root) {
    std::vector<ParticleEffect*> effects = root.GetComponentsInChildren<ParticleEffect>(true);
    // A copy without effects gets no removal and stays in the scene.
    if (effects.empty()) return;
    float longest = 0;
    for (const ParticleEffect* effect : effects) longest = std::max(longest, effect->lifetime);
    // Effects lasting 1 and 2.5 seconds keep the copy for 2.5.
    scene.Destroy(root, longest);
}

}  // namespace

void ParticleEffect::OnEnable() {
    // Enabling again does not restart the clock.
    if (playing_) return;
    playing_ = true;
    startedAt_ = platform().time.time;
}

void ParticleEffect::Start() {
    // Timed from when it started playing, not from this (later) first frame.
    double remaining = startedAt_ + lifetime - platform().time.time;
    // Started at 10 with lifetime 1 and first frame at 10.25, 0.75 is left; an overdue effect is
    // clamped to 0.
    scene().Destroy(gameObject(), static_cast<float>(std::max(0.0, remaining)));
}

SceneObject& SpawnEffect(Scene& scene, const TemplateRef& effect, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    SceneObject& root = scene.Instantiate(effect, position, rotation, parent);
    ScheduleRemoval(scene, root);
    return root;
}

SceneObject& SpawnEffect(Scene& scene, const std::string& templateName, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    SceneObject& root = scene.InstantiateByName(templateName, position, rotation, parent);
    ScheduleRemoval(scene, root);
    return root;
}

void ParticleEffect::Register(Registry& registry) {
    registry.Register<ParticleEffect>("ParticleEffect")
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("color", &ParticleEffect::color)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("emissionCount", &ParticleEffect::emissionCount)
        .CustomState("isPlaying", "bool",
                     [](const ParticleEffect& effect) { return effect.isPlaying(); });
}

}  // namespace engine
