/*
 * Turns a bullet's contact into an explosion and its consequences. The tag of the object hit picks
 * the case, Detonate does the physical part that the cases share, and the handler then settles the
 * kill or the loss with GameManager. Solid contact is handled apart from triggers and reacts to
 * walls alone. Objects with other tags leave the bullet flying.
 */
#include "game/shooter/BulletController.h"

#include "engine/camera/ImpulseSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/shooter/EnemyController.h"
#include "game/squad/Unit.h"

namespace game {

namespace {

constexpr float kUpwardsModifier = 130;  // lifts what the blast throws
// Seconds from the blast until the particle copy is removed.
constexpr float kParticleLifetime = 0.3f;

}  // namespace

void BulletController::Register(engine::Registry& registry) {
    registry.Register<BulletController>("BulletController")
        .Field("bot", &BulletController::bot)
        .Field("radius", &BulletController::radius)
        .Field("power", &BulletController::power)
        .Field("explosiveMaterial", &BulletController::explosiveMaterial)
        .Field("explosionParticle", &BulletController::explosionParticle)
        .State("impulseSource", &BulletController::impulseSource);
}

void BulletController::Start() {
    impulseSource = GetComponent<engine::ImpulseSource>();
}

void BulletController::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.gameObject();
    if (hit.CompareTag("Wall")) {
        Detonate();
        Log("Explosion");
    } else if (hit.CompareTag("Ragdoll")) {
        Detonate();
        Log("Explosion hit Ragdoll");
        // A fallen enemy is thrown about again but counts only once.
        auto* enemy = hit.GetComponent<EnemyController>();
        // GetState has to be asked before Die, which sets the enemy's died flag: asked afterwards
        // it would be false and the kill would not be counted.
        if (enemy && enemy->GetState()) {
            enemy->Die();
            GameManager::instance->DecreaseEnemy();
        }
    } else if (hit.CompareTag("Prisoner")) {
        Detonate();
        // Ours: the transcript shows why the level is lost.
        Log("Explosion hit Prisoner");
        // The level is lost even if the prisoner has no Unit to kill.
        if (auto* unit = hit.GetComponent<Unit>()) unit->Die();
        GameManager::instance->GameOver();
    }
}

void BulletController::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject->CompareTag("Wall")) return;
    Detonate();
    scene().Destroy(gameObject());
    Log("Explosion");
}

// A body with several colliders in reach is pushed once for each of them.
void BulletController::Detonate() {
    engine::Vector3 p = transform().position();
    // Trigger colliders are asked for too, so a body whose collider is only a trigger is still
    // found. The tag plays no part here: whatever has a Rigidbody within radius is thrown.
    for (engine::Collider* collider :
         engine().physics.OverlapSphere(p, radius, engine::QueryTriggers::Collide)) {
        auto* body = collider->gameObject().GetComponent<engine::Rigidbody>();
        if (!body) continue;
        // A kinematic body does not answer to forces, so it is released before the push. It stays
        // released afterwards.
        body->isKinematic = false;
        body->AddExplosionForce(power, p, radius, kUpwardsModifier, engine::ForceMode::Force);
    }
    if (explosionParticle) {
        // The inner call makes the copy at the blast point and the outer one schedules its
        // removal, so the effect outlives the bullet.
        scene().Destroy(scene().Instantiate(explosionParticle, p), kParticleLifetime);
    }
    if (impulseSource) {
        impulseSource->GenerateImpulse();
        Log("Impulse generated");
    }
    scene().Destroy(gameObject());
}

}  // namespace game
