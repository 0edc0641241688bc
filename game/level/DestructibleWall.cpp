#include "game/level/DestructibleWall.h"

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/InGameView.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/level/BrokenVersion.h"
#include "game/runner/Player.h"

namespace game {

namespace {

constexpr int kSawSound = 3;
constexpr int kWallMission = 1;
constexpr int kTreeMission = 4;

bool IsSaw(const engine::Collision& collision) {
    return collision.gameObject->CompareTag("PlayerSaw");
}

}  // namespace

// The hit points and the broken flag are the run's own, so they are not scene fields.
void DestructibleWall::Register(engine::Registry& registry) {
    registry.Register<DestructibleWall>("DestructibleWall")
        .Listeners("OnDestructProgress", &DestructibleWall::OnDestructProgress)
        .Field("pfWallBroken", &DestructibleWall::pfWallBroken)
        .Field("damageAmount", &DestructibleWall::damageAmount)
        .State("totalHp", &DestructibleWall::totalHp)
        .StaticState("remainingHp", &DestructibleWall::remainingHp)
        .State("zeroHp", &DestructibleWall::zeroHp)
        .StaticState("walltasksInMission", &DestructibleWall::walltasksInMission);
}

void DestructibleWall::Start() {
    OnDestructProgress.Add(&*UIManager::instance->inGameView, &InGameView::ShowFeedbackTextGeneric);
}

// The first step of contact grinds as well: with the defaults the fifth step breaks the wall.
void DestructibleWall::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsSaw(collision)) return;
    AudioManager::instance->PlaySFX(kSawSound);
    Log("Play SFX Desturtion/Saw");
    Grind(*collision.gameObject);
}

void DestructibleWall::OnCollisionStay(const engine::Collision& collision) {
    if (IsSaw(collision)) Grind(*collision.gameObject);
}

void DestructibleWall::Grind(const engine::SceneObject& saw) {
    // Broken already: it goes at the end of the frame, and must not break or report twice.
    if (gameObject().IsBeingRemoved()) return;
    Log("PlayerSaw collided with wall");
    if (remainingHp > 0) {
        remainingHp -= damageAmount;
        OnDestructProgress.Raise();
        return;
    }
    Break(saw);
}

void DestructibleWall::Break(const engine::SceneObject& saw) {
    zeroHp = true;
    SwapForBrokenVersion(*this, pfWallBroken);
    Log("Destroyed!");
    bool tree = gameObject().CompareTag("Tree");
    GameManager::instance->HandleMissionProgress(tree ? kTreeMission : kWallMission);
    Log(std::string(tree ? "Tree" : "Wall") + " object collided with: " + saw.name +
        " Player State: " + engine::EnumName(Player::instance->state));
}

}  // namespace game
