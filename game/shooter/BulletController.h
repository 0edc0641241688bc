#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class ImpulseSource;
}

namespace game {

// The shooter's projectile: it detonates on walls, ragdoll bodies and prisoners, throws every
// body in reach about, kills the enemy it hit (counting it for the quota) and loses the level
// on a prisoner.
class BulletController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> bot;
    float radius = 5;
    float power = 10;
    engine::Color explosiveMaterial;
    engine::TemplateRef explosionParticle;
    engine::Ref<engine::ImpulseSource> impulseSource;

    static void Register(engine::Registry& registry);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Detonate();
};

}  // namespace game
