#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {

class Registry;
class Scene;
class SceneObject;

// A one-shot particle burst. The fields are data for a renderer; the engine's part is that
// the object removes itself `lifetime` seconds (scaled time, so a time scale of 0 holds it)
// after the effect starts playing: when the component is first enabled in a live scene
// (spawned, loaded, or its object activated). The removal is scheduled at its first frame,
// so a lifetime set right after AddComponent counts.
class ParticleEffect : public Component {
public:
    static void Register(Registry& registry);

    float lifetime = 1;
    Color color;
    float startSize = 1;
    int emissionCount = 10;

    void OnEnable() override;
    void Start() override;
    // Scaled game time at which the effect started playing (valid once playing).
    double startedAt() const { return startedAt_; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

// Spawns an effect template at a pose; the copy is removed once its longest-lived effect
// (on the root or any child) is over, also when the effects sit on children. Throws
// SceneError for a broken template, MissingReferenceError for an empty one.
SceneObject& SpawnEffect(Scene& scene, const TemplateRef& effect, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);
SceneObject& SpawnEffect(Scene& scene, const std::string& templateName, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
