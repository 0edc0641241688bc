#include "game/runner/Crate.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/TimedSequence.h"
#include "game/flow/AudioManager.h"
#include "game/flow/FXManager.h"
#include "game/flow/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/SpeechBubble.h"

namespace game {

namespace {

constexpr int kDeliveredSound = 0;
constexpr int kFailSound = 1;
constexpr int kFinishSound = 2;
constexpr float kWinDisplayDelay = 2;

// The bubble on the plate's parent or on an active object below it.
SpeechBubble& BubbleOf(const engine::SceneObject& plate) {
    engine::Transform* customer = plate.transform().parent();
    if (!customer) throw engine::MissingReferenceError("plate " + plate.Path() + " has no parent");
    SpeechBubble* bubble = customer->gameObject().GetComponentInChildren<SpeechBubble>();
    if (!bubble)
        throw engine::MissingReferenceError("no active SpeechBubble at " +
                                            customer->gameObject().Path());
    return *bubble;
}

}  // namespace

// The four crate events are for code.
void Crate::Register(engine::Registry& registry) {
    registry.Register<Crate>("Crate")
        .StaticListeners("OnHit", &Crate::OnHit)
        .StaticListeners("OnDie", &Crate::OnDie)
        .StaticListeners("OnTriggerPlate", &Crate::OnTriggerPlate)
        .StaticListeners("OnTriggerFinish", &Crate::OnTriggerFinish)
        .Field("capitalText", &Crate::capitalText)
        .Method("FailWithoutCrates", &Crate::FailWithoutCrates);
}

void Crate::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& object = other.gameObject();
    if (object.CompareTag("Enemy"))
        HitEnemy();
    else if (object.CompareTag("Plate"))
        DeliverTo(object);
    else if (object.CompareTag("Killer"))
        HitKiller();
    else if (object.CompareTag("Finish"))
        ReachFinish();
}

void Crate::FailWithoutCrates() {
    if (Player::instance->GetChildCount() > 0) return;
    AnnounceDeath();
    GameManager::instance->GameOver();
}

void Crate::HitEnemy() {
    OnHit.Raise();
    DetachPiece();
    FailWithoutCrates();
    Log("Crate Invoked OnHit");
}

void Crate::DeliverTo(const engine::SceneObject& plate) {
    // Added at every delivery: every bubble touched so far judges every later piece.
    OnTriggerPlate.Add(&BubbleOf(plate), &SpeechBubble::HandlePoints);
    AudioManager::instance->PlaySFX(kDeliveredSound);
    OnTriggerPlate.Raise(this);
    DetachPiece();
    FailWithoutCrates();
    Log("Crate Invoked OnTriggerPlate");
}

void Crate::HitKiller() {
    AnnounceDeath();
    Player::instance->DieCameraAnimation();
    GameManager::instance->GameOver();
}

void Crate::ReachFinish() {
    Player::instance->levelFinished = true;
    AudioManager::instance->PlaySFX(kFinishSound);
    OnTriggerFinish.Raise();
    // On this crate's object, so it ends if the crate goes first.
    StartSequence(GameManager::instance->WaitForGivenTime(kWinDisplayDelay));
}

void Crate::AnnounceDeath() {
    // Added at every loss, so each later loss in the scene spawns one more fail effect.
    OnDie.Add(&*FXManager::instance, &FXManager::HandleTriggerFailParticles);
    AudioManager::instance->PlaySFX(kFailSound);
    OnDie.Raise();
}

void Crate::DetachPiece() {
    engine::Transform* piece = transform().parent();
    if (!piece)
        throw engine::MissingReferenceError("crate " + gameObject().Path() + " is not on a piece");
    piece->SetParent(nullptr, true);
}

}  // namespace game
