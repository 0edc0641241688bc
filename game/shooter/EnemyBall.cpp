/*
 * Drives a ball towards the player by a force of constant size and removes it after contact. Start
 * looks up the body and the target once, and Update relies on both.
 */
#include "game/shooter/EnemyBall.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void EnemyBall::Register(engine::Registry& registry) {
    registry.Register<EnemyBall>("EnemyBall")
        .Field("speed", &EnemyBall::speed)
        .State("enemyRb", &EnemyBall::enemyRb)
        .State("player", &EnemyBall::player);
}

void EnemyBall::Start() {
    enemyRb = GetComponent<engine::Rigidbody>();
    // Found by name here but recognised by tag on collision, so the player's object needs both to
    // be "Player".
    player = scene().Find("Player");
}

// Once a frame, not once a physics step.
void EnemyBall::Update() {
    engine::Vector3 towards = player->transform().position() - transform().position();
    float distance = glm::length(towards);
    if (distance < 1e-5f) return;  // on the player: no way to go
    // Dividing by the distance leaves only the direction: an offset of (3, 0, 4) has length 5, and
    // at speed 2 the force is (1.2, 0, 1.6).
    enemyRb->AddForce(towards / distance * speed, engine::ForceMode::Force);
}

void EnemyBall::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject->CompareTag("Player")) return;
    scene().Destroy(gameObject(), 0.1f);
    Log("Player hurt..");
}

}  // namespace game
