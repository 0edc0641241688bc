/*
 * Contacts drive the runner: OnTriggerEnter sorts what it touched by tag into pickups, death, the
 * finish, and taking or dropping a box. Collectibles call HandleStacking to add pieces under the
 * runner's first child, and Crate::OnHit leads to HandleHit, which opens the invincibility window
 * that FixedUpdate counts down. FixedUpdate also turns the walking, attacking and killedEnemy
 * flags into sounds, using a source that Start must have fetched. Other classes reach the runner
 * through `instance`.
 */
#include "game/runner/Player.h"

#include <array>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/script/TimedSequence.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/FXManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Score.h"
#include "game/flow/ScoreText.h"
#include "game/level/ObjectSpawner.h"
#include "game/runner/Collectible.h"
#include "game/runner/Crate.h"

namespace game {

namespace {

// Crate passes the same 0 and 1 to PlaySFX for a delivery and a loss, so renumbering the sounds
// affects both classes.
constexpr int kPickupSound = 0;
constexpr int kDeathSound = 1;
// Entry of scoreParticles spawned at the runner on death and on "scoreup".
constexpr size_t kRunnerEffect = 2;

// Burst sprites after the first sit at S + W plus these offsets.
constexpr std::array<engine::Vector3, 6> kBurstOffsets{
    {{20, 0, 0}, {-60, -50, 0}, {30, 50, 0}, {40, 0, 0}, {-40, -80, 0}, {60, 80, 0}}};

// Which crate template a pickup stacks, by its name.
size_t PieceFor(const std::string& name) {
    // Case counts: "Cake" gives 1, "Icing" gives 2, and everything else, "Crate" included, falls
    // to 0. The result indexes `crate`, which therefore needs at least three entries.
    if (name.starts_with("Ca")) return 1;
    if (name.starts_with("Ic")) return 2;
    return 0;
}

}  // namespace

// Only the scene's fields: the body, movement and jump values, the death, hit and carrying
// state and the drop count are the runner's own. Methods that take a collectible or a
// transform, and the GetChildCount query, are for code.
void Player::Register(engine::Registry& registry) {
    registry.Register<Player>("Player")
        .StaticState("instance", &Player::instance)
        .Field("state", &Player::state)
        .Field("turnSpeed", &Player::turnSpeed)
        .Field("anim", &Player::anim)
        .State("m_Body", &Player::m_Body)
        .State("m_Movement", &Player::m_Movement)
        .State("m_Rotation", &Player::m_Rotation)
        .State("move", &Player::move)
        .State("playerVelocity", &Player::playerVelocity)
        .State("groundedPlayer", &Player::groundedPlayer)
        .Field("playerSpeed", &Player::playerSpeed)
        .State("jumpHeight", &Player::jumpHeight)
        .State("gravityValue", &Player::gravityValue)
        .Field("playerWin", &Player::playerWin)
        .Field("levelFailed", &Player::levelFailed)
        .Field("levelFinished", &Player::levelFinished)
        .Field("levelStarted", &Player::levelStarted)
        .State("m_AudioSource", &Player::m_AudioSource)
        .Field("m_AudioSourceAttack", &Player::m_AudioSourceAttack)
        .Field("m_AudioSourceHit", &Player::m_AudioSourceHit)
        .Field("sceneControl", &Player::sceneControl)
        .Field("helicopter", &Player::helicopter)
        .Field("scoreUp", &Player::scoreUp)
        .Field("damage", &Player::damage)
        .Field("PlayerWin", &Player::PlayerWin)
        .Field("scoreParticles", &Player::scoreParticles)
        .Field("currentScoreUI", &Player::currentScoreUI)
        .Field("rescueText", &Player::rescueText)
        .Field("coins", &Player::coins)
        .Field("RescuedPrisoners", &Player::RescuedPrisoners)
        .State("splatteredBlood", &Player::splatteredBlood)
        .State("isWalking", &Player::isWalking)
        .State("isIdle", &Player::isIdle)
        .Field("isAttacking", &Player::isAttacking)
        .Field("hitEnemy", &Player::hitEnemy)
        .Field("killedEnemy", &Player::killedEnemy)
        .Field("joystick", &Player::joystick)
        .Field("virtualCamera", &Player::virtualCamera)
        .Field("shakeTimer", &Player::shakeTimer)
        .State("died", &Player::died)
        .State("hit", &Player::hit)
        .State("hitCount", &Player::hitCount)
        .Field("invincibleLength", &Player::invincibleLength)
        .State("invincCounter", &Player::invincCounter)
        .Field("playerModel", &Player::playerModel)
        .Field("crate", &Player::crate)
        .State("go", &Player::go)
        .Field("offset", &Player::offset)
        .State("temp", &Player::temp)
        .State("textHit", &Player::textHit)
        .State("old", &Player::old)
        .State("JogBox", &Player::JogBox)
        .Field("jointPoint", &Player::jointPoint)
        .State("missionNo", &Player::missionNo)
        .StaticListeners("OnMissionComplete", &Player::OnMissionComplete)
        .State("attachedObject", &Player::attachedObject)
        .State("collectedAmount", &Player::collectedAmount)
        .Field("banknoteUI", &Player::banknoteUI)
        .Field("plankUI", &Player::plankUI)
        .Field("jewelUI", &Player::jewelUI)
        .Field("panelB", &Player::panelB)
        .Field("panelP", &Player::panelP)
        .Field("panelJ", &Player::panelJ)
        .Field("panel", &Player::panel)
        .Field("operatableObject", &Player::operatableObject)
        .Field("objectSpeed", &Player::objectSpeed)
        .Method("ChangePlayerState", &Player::ChangePlayerState)
        .Method("ChangePlayerStateToDie", &Player::ChangePlayerStateToDie)
        .Method("ChangePlayerStateToRun", &Player::ChangePlayerStateToRun)
        .Method("DisableAttacking", &Player::DisableAttacking)
        .Method("FinishAttack", &Player::FinishAttack)
        .Method("WaitForGivenTime", &Player::WaitForGivenTime)
        .Method("WaitAndLoad", &Player::WaitAndLoad)
        .Method("DieCameraAnimation", &Player::DieCameraAnimation)
        .Method("HandleHit", &Player::HandleHit)
        .Method("Clap", &Player::Clap)
        .Method("HandleDeStacking", &Player::HandleDeStacking)
        .Method("RegisterToSpawnedObjects", &Player::RegisterToSpawnedObjects);
}

void Player::Awake() {
    engine::ClaimSingleton(instance, *this);
}

void Player::Start() {
    m_AudioSource = GetComponent<engine::AudioSource>();
    // Also a scene field, so a value set in the scene is overridden here.
    levelFailed = false;
}

void Player::FixedUpdate() {
    // First, so a missing sound reference cannot hold the window open.
    CountDownInvincibility(engine().time.deltaTime);
    UpdateWalkingSound();
    UpdateAttackSound();
    UpdateHitSound();
}

// Only the step that crosses zero shows the model again; after that the early return leaves its
// visibility alone. With 0.05 s left and steps of 0.02 s, the model returns at the third step.
void Player::CountDownInvincibility(float deltaTime) {
    if (invincCounter <= 0) return;
    invincCounter -= deltaTime;
    if (invincCounter <= 0 && playerModel) playerModel->SetActive(true);
}

void Player::UpdateWalkingSound() {
    // Play is called only when the source is silent, so the sound runs to its end and then starts
    // again for as long as isWalking holds.
    if (!isWalking)
        m_AudioSource->Stop();
    else if (!m_AudioSource->isPlaying())
        m_AudioSource->Play();
}

// A silent source while isAttacking holds marks the start of an attack: that step starts the clip,
// clears hitEnemy and starts FinishAttack. The clip must last at least the 0.3 s that FinishAttack
// waits, or this block runs again within the same attack.
void Player::UpdateAttackSound() {
    if (!isAttacking) {
        m_AudioSourceAttack->Stop();
    } else if (!m_AudioSourceAttack->isPlaying()) {
        m_AudioSourceAttack->Play();
        hitEnemy = false;
        StartSequence(FinishAttack());
    }
}

void Player::UpdateHitSound() {
    if (!killedEnemy) {
        m_AudioSourceHit->Stop();
    } else if (!m_AudioSourceHit->isPlaying()) {
        m_AudioSourceHit->Play();
        killedEnemy = false;
    }
}

void Player::ChangePlayerState(PlayerStateType psType) {
    // A state changes only the animator flags named in its case, and a type without a case leaves
    // both `state` and the animator as they were.
    switch (psType) {
        case PlayerStateType::WALKING:
            state = psType;
            anim->SetBool("isWalking", true);
            anim->SetBool("JogBox", false);
            break;
        case PlayerStateType::IDLE:
            state = psType;
            anim->SetBool("isWalking", false);
            break;
        case PlayerStateType::JOGBOX:
            state = psType;
            anim->SetBool("JogBox", true);
            break;
        case PlayerStateType::THROW:
            state = psType;
            anim->SetBool("Throw", true);
            break;
        case PlayerStateType::DEATH:
            state = psType;
            anim->SetTrigger("Death");
            break;
        default:
            break;
    }
}

void Player::ChangePlayerStateToDie() {
    // The effect spawns once, however many obstacles are touched; the sound, the flag and GameOver
    // below run at every call.
    if (!splatteredBlood) {
        SpawnScoreParticle();
        splatteredBlood = true;
    }
    ChangePlayerState(PlayerStateType::DEATH);
    AudioManager::instance->PlaySFX(kDeathSound);
    levelFailed = true;
    Log("Game Over");
    GameManager::instance->GameOver();
}

void Player::ChangePlayerStateToRun() {
    anim->SetBool("isRunning", true);
}

// Ends the attack without waiting for FinishAttack. Clearing isAttacking silences the attack clip
// at the next fixed step, and setting killedEnemy asks UpdateHitSound for the hit sound.
void Player::DisableAttacking() {
    anim->SetBool("isAttacking", false);
    anim->SetBool("isIdle", true);
    isAttacking = false;
    killedEnemy = true;
}

engine::TimedSequence Player::FinishAttack() {
    // UpdateAttackSound stops the clip at the first step after isAttacking falls, so this wait
    // also limits how much of the clip is heard.
    co_await engine::Seconds{0.3};
    anim->SetBool("isAttacking", false);
    isAttacking = false;
}

engine::TimedSequence Player::WaitForGivenTime(float f) {
    // The score is read after the wait, so the label shows its value at that moment, including the
    // multiplication done in CelebrateFinish.
    co_await engine::Seconds{f};
    currentScoreUI->text = PlusText(Score::instance->score);
}

engine::TimedSequence Player::WaitAndLoad() {
    co_await engine::Seconds{2};
}

// Counts the stacked pieces, not the runner's own children. Crate::FailWithoutCrates takes 0 as a
// lost level, so a piece must be detached before it asks.
int Player::GetChildCount() const {
    return StackHolder().childCount();
}

void Player::DieCameraAnimation() {
    died = true;
    shakeTimer = 5;
    // Released before the turn below, so the camera has no target to track while the runner tips
    // over.
    virtualCamera->follow = nullptr;
    transform().Rotate({90, 0, 30});
}

void Player::HandleHit() {
    Log("Handle Hit");
    // A hit inside the window does not extend it: with invincibleLength 2, a second hit after 1 s
    // still leaves 1 s.
    if (invincCounter <= 0) {
        invincCounter = invincibleLength;
        if (playerModel) playerModel->SetActive(false);
    }
    // Set even inside the window and used up by the next HandleStacking, so several hits between
    // two pickups count as one.
    hit = true;
}

void Player::Clap(bool flag) {
    anim->SetBool("isClapping", flag);
    Log("Clap called");
}

// Contact reactions, by the other object's tag.

void Player::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    if (object.CompareTag("scoreup")) {
        AudioManager::instance->PlaySFX(kPickupSound);
        SpawnScoreParticle();
    } else if (object.CompareTag("banknote")) {
        CollectCurrency(object, banknoteUI, panelB);
        UIManager::instance->AddCoinsToInGameView(5);
    } else if (object.CompareTag("plank")) {
        // Needs the plank's Collectible, so it comes before CollectCurrency destroys the plank.
        RegisterPlankFeedback(object);
        CollectCurrency(object, plankUI, panelP);
        UIManager::instance->AddPlanksToInGameView(1);
    } else if (object.CompareTag("jewel")) {
        CollectCurrency(object, jewelUI, panelJ);
        UIManager::instance->AddJewelsToInGameView(1);
    } else if (object.CompareTag("triangle") || object.CompareTag("Obstacle")) {
        ChangePlayerStateToDie();
    } else if (object.CompareTag("Finish")) {
        CelebrateFinish();
    } else if (object.CompareTag("Box")) {
        PickUpBox(object);
    } else if (object.CompareTag("DropPlane")) {
        DropBox();
    }
}

void Player::SpawnScoreParticle() {
    // The index is 2, so scoreParticles needs at least three entries.
    scene().Instantiate(scoreParticles.at(kRunnerEffect), transform().position(),
                        engine::IdentityRotation());
}

void Player::CollectCurrency(engine::SceneObject& pickup, const engine::TemplateRef& sprite,
                             const engine::Ref<engine::SceneObject>& currencyPanel) {
    AudioManager::instance->PlaySFX(kPickupSound);
    // The burst starts from the runner's position, not the pickup's, so the pickup can go first.
    scene().Destroy(pickup);
    SpawnBurst(sprite, *currencyPanel);
}

// Makes seven sprites under the panel, the first exactly at the runner's screen point S. The rest
// add the world position W as it is: with S = (400, 300, 10), W = (2, 0, 5) and the offset {20, 0,
// 0}, the sprite sits at (422, 300, 15).
void Player::SpawnBurst(const engine::TemplateRef& sprite, engine::SceneObject& currencyPanel) {
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    engine::Vector3 world = transform().position();
    engine::Vector3 screen = camera.WorldToScreenPoint(world);
    engine::Transform& parent = currencyPanel.transform();
    scene().Instantiate(sprite, screen, parent.rotation(), &parent);
    for (const engine::Vector3& burstOffset : kBurstOffsets)
        scene().Instantiate(sprite, screen + world + burstOffset, parent.rotation(), &parent);
}

void Player::RegisterPlankFeedback(engine::SceneObject& plank) {
    plank.RequireComponent<Collectible>().OnPickup.Add(&*FXManager::instance,
                                                       &FXManager::HandleFeedbackParticles);
    Log("Registered to collectible: OnPickup " + plank.name);
}

void Player::CelebrateFinish() {
    // With nobody rescued, both the label and the score stay as they are. With 3 rescued, a score
    // of 50 becomes 50 * 4 = 200.
    if (RescuedPrisoners > 0) {
        rescueText->text = "Rescued " + std::to_string(RescuedPrisoners) + " Hostages";
        Score::instance->score *= static_cast<float>(RescuedPrisoners + 1);
    }
    // Set, not added, so the final heading is the same whichever way the runner came in.
    transform().SetEulerAngles({0, 180, 0});
    anim->SetBool("isDancing", true);
    helicopter->RequireComponent<engine::Animator>().SetEnabled(true);
    playerWin = true;
    StartSequence(WaitForGivenTime(2));
}

void Player::PickUpBox(engine::SceneObject& box) {
    ChangePlayerState(PlayerStateType::JOGBOX);
    attachedObject = &box;
    Log("Attached object: " + box.name);
    // Gravity and the collider go off before the box is attached, so it neither falls from the
    // joint nor collides while carried. DropBox turns both on again.
    box.RequireComponent<engine::Rigidbody>().useGravity = false;
    box.RequireComponent<engine::MeshCollider>().SetEnabled(false);
    engine::Transform& joint = jointPoint->transform();
    // Moved onto the joint first, because SetParent with true keeps the world position the box has
    // at that moment.
    box.transform().SetPosition(joint.position());
    box.transform().SetParent(&joint, true);
}

void Player::DropBox() {
    instance->ChangePlayerState(PlayerStateType::IDLE);
    // With nothing carried, a drop plane only changes the state; neither the count nor the mission
    // moves.
    if (!attachedObject) return;
    engine::SceneObject& box = *attachedObject;
    ++collectedAmount;
    Log("Attached object Now will detach!: " + box.name);
    box.transform().SetParent(nullptr, true);
    box.RequireComponent<engine::Rigidbody>().useGravity = true;
    // Moved before its collider comes back on, so the box does not turn solid at the spot where it
    // was carried.
    box.transform().Translate(transform().forward() * 2.0f);
    box.RequireComponent<engine::MeshCollider>().SetEnabled(true);
    // Without the "Box" tag, touching it again does not pick it up.
    box.tag = "Untagged";
    attachedObject = nullptr;
    GameManager::instance->HandleMissionProgress(2);
    // The first two drops only report progress; from the third on, 3 > 2, the mission is announced
    // as complete too.
    if (collectedAmount > 2) {
        // Added at every such drop, so drop k runs it k - 2 times within this scene.
        OnMissionComplete.Add(&*GameManager::instance, &GameManager::HandleMissionComplete);
        OnMissionComplete.Raise(MissionType::MISSION2);
    }
}

// Stacking.

engine::Transform& Player::StackHolder() const {
    if (transform().childCount() == 0)
        throw engine::MissingReferenceError("the runner has no stack holder child");
    // The holder is found by position, not by name, so another child placed ahead of it in the
    // hierarchy would receive the stack instead.
    return transform().GetChild(0);
}

void Player::HandleStacking(Collectible* collectible) {
    engine::Transform& holder = StackHolder();
    // Counted before the copy is added, so n is the new piece's own index and the first piece gets
    // 0.
    int n = holder.childCount();
    const std::string& name = engine::Ref<Collectible>(collectible)->gameObject().name;
    if (name.starts_with("Cr")) Log("Pickup Crate trigger enter");
    const engine::TemplateRef& piece = crate.at(PieceFor(name));
    engine::SceneObject& copy = scene().Instantiate(piece, &holder);
    go = &copy;
    if (hit) {
        hit = false;
        hitCount += 1;
    }
    // Knocking a piece off lowers n by one but does not move the pieces above it, and hitCount
    // makes up that step. With offset 0.5, n = 2 and one counted hit, the height is 0.5 * 2 + 1 *
    // 0.5 = 1.5.
    copy.transform().SetLocalPosition({0, offset * static_cast<float>(n) + hitCount * offset, 0});
}

void Player::HandleDeStacking(int count) {
    for (int i = 0; i < count; ++i) {
        // Looked up again in each round, because the detach before it changed the child count.
        // Pieces leave from the last child back, and once the holder is empty the remaining rounds
        // do nothing.
        engine::Transform& holder = StackHolder();
        int n = holder.childCount();
        if (n == 0) continue;
        engine::Transform& top = holder.GetChild(n - 1);
        // Detached before the animation, so GetChildCount no longer counts a piece that is still
        // flying to the panel.
        top.SetParent(nullptr, true);
        DestackAnimation(top);
        Log("Detached child: " + top.gameObject().name);
    }
    // The full count, even when fewer pieces were stacked.
    UIManager::instance->DecreasePlanks(count);
}

void Player::DestackAnimation(engine::Transform& t) {
    // The completion callback runs after this call has returned, so it captures its own Ref by
    // value and not the reference `t`.
    engine::Ref<engine::SceneObject> piece(t.gameObject());
    engine::Vector3 target = panel->transform().position();
    engine::Tweens::Sequence(*this)
        .Append(engine::Tweens::Move(t.gameObject(), target, 0.5f).SetEase(engine::Ease::OutSine))
        .OnComplete([piece] { piece->scene().Destroy(*piece); });
}

// Spawned pickups: jewels pay coins, everything else stacks; all of them spark.

void Player::RegisterToSpawnedObjects() {
    // Without a spawner nothing is subscribed, and that includes the Crate::OnHit listeners at the
    // end.
    if (!ObjectSpawner::instance) {
        Log("ObjectSpawner NULL");
        return;
    }
    // Covers only what the spawner lists at this moment, so it has to run after spawning. Running
    // it twice adds each listener again, and one pickup would then stack two pieces.
    const auto& gatherables = ObjectSpawner::instance->_gatherables;
    Log("Gatherables count: " + std::to_string(gatherables.size()));
    for (const engine::Ref<Collectible>& entry : gatherables) {
        Collectible& collectible = *entry;
        const std::string& name = collectible.gameObject().name;
        if (name.starts_with("Jew"))
            collectible.OnPickup.Add(&*UIManager::instance, &UIManager::HandleCoinPickup);
        else
            collectible.OnPickup.Add(this, &Player::HandleStacking);
        collectible.OnPickup.Add(&*FXManager::instance, &FXManager::HandleFeedbackParticles);
        Log("Registered to collectible: OnPickup " + name);
    }
    // OnHit is class-wide, so one subscription also covers crates stacked later.
    Crate::OnHit.Add(this, &Player::HandleHit);
    Crate::OnHit.Add(&*FXManager::instance, &FXManager::HandleHitFeedbackParticles);
}

}  // namespace game
