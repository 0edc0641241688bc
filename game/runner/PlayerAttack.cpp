/*
 * Turns trigger contacts into attack state on the shared Player. An entering ghost, enemy ball or
 * ragdoll sets the animator and attack flags, raises killedEnemy and sets hit. Ghosts and balls
 * are then destroyed by the scene after a delay, while ragdolls die through their own
 * EnemyController. A ghost or ball that leaves puts the runner back to idle; nothing here sets hit
 * back to false.
 */
#include "game/runner/PlayerAttack.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/runner/Player.h"
#include "game/shooter/EnemyController.h"
#include "game/shooter/GameEnding.h"

namespace game {

namespace {

constexpr float kRemovalDelay = 0.3f;

bool IsGhostLike(const engine::SceneObject& object) {
    return object.CompareTag("Ghost") || object.CompareTag("EnemyBall");
}

}  // namespace

void PlayerAttack::Register(engine::Registry& registry) {
    registry.Register<PlayerAttack>("PlayerAttack")
        .Field("gameEnding", &PlayerAttack::gameEnding)
        .State("hit", &PlayerAttack::hit);
}

// Needs a live Player, since instance is dereferenced directly. The two animator flags are kept
// opposite; OnTriggerExit flips both back together with isAttacking.
void PlayerAttack::AttackOn() {
    Player& player = *Player::instance;
    player.anim->SetBool("isAttacking", true);
    player.anim->SetBool("isIdle", false);
    player.isAttacking = true;
}

// The runner's physics step turns the flags into the attack and hit sounds.
void PlayerAttack::StrikeRagdoll(engine::SceneObject& enemy, const char* line) {
    AttackOn();
    Log(line);
    hit = true;
    Player::instance->killedEnemy = true;
    enemy.RequireComponent<EnemyController>().Die();
}

void PlayerAttack::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    if (IsGhostLike(object)) {
        AttackOn();
        Log("Ghost IN Attack Range");
        hit = true;
        Player::instance->killedEnemy = true;
        scene().Destroy(object, kRemovalDelay);
    }
    if (object.CompareTag("Ragdoll")) StrikeRagdoll(object, "Ragdoll IN Attack Range");
}

// Once the runner has struck, every ghost leaving reach asks for the hit sound and goes.
void PlayerAttack::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    if (IsGhostLike(object)) {
        Player& player = *Player::instance;
        player.anim->SetBool("isAttacking", false);
        player.anim->SetBool("isIdle", true);
        Log("Ghost OUT Attack Range");
        player.isAttacking = false;
        // The flag belongs to the runner's reach, not to one ghost, so a strike on a ragdoll also
        // counts here.
        if (hit) {
            player.killedEnemy = true;
            scene().Destroy(object, kRemovalDelay);
        }
    }
    if (object.CompareTag("Ragdoll")) StrikeRagdoll(object, "Ragdoll OUT Attack Range");
}

}  // namespace game
