/*
 * Declares the runner's shared state and the entry points that other code and events call. Its
 * methods pass work to each other through flags: one sets a flag, and the physics step or the next
 * pickup acts on it. Plain values keep the defaults given here unless the scene or a method sets
 * them, while the Ref fields have to be bound before the methods that dereference them run.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/script/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "game/flow/MissionType.h"
#include "game/runner/PlayerStateType.h"

namespace engine {
// Declared only, which is enough for a return type; code that starts one of these sequences needs
// the full header.
class TimedSequence;
}

namespace game {

class Collectible;

// The runner character: its animation state, the level-outcome flags, death, hits, its
// contact reactions and the stack it carries. It moves nothing itself; its physics step only
// drives its sounds and the end of the invincibility window.
class Player : public engine::Component {
public:
    using PlayerStateType = game::PlayerStateType;

    static inline engine::Ref<Player> instance;

    PlayerStateType state = PlayerStateType::WALKING;
    float turnSpeed = 20;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody> m_Body;
    engine::Vector3 m_Movement{0, 0, 0};
    engine::Quaternion m_Rotation = engine::IdentityRotation();
    engine::Vector3 move{0, 0, 0};
    engine::Vector3 playerVelocity{0, 0, 0};
    bool groundedPlayer = false;
    float playerSpeed = 3;
    float jumpHeight = 1;
    float gravityValue = -19.62f;
    // Set by CelebrateFinish. PlayerWin further down is a separate flag that differs only in the
    // first letter.
    bool playerWin = false;
    bool levelFailed = false;
    // Set from outside, by Crate::ReachFinish.
    bool levelFinished = false;
    bool levelStarted = false;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<engine::AudioSource> m_AudioSourceAttack;
    engine::Ref<engine::AudioSource> m_AudioSourceHit;
    engine::Ref<engine::SceneObject> sceneControl;
    engine::Ref<engine::SceneObject> helicopter;
    // Clip names, as the engine's audio sources name their clips.
    std::string scoreUp;
    std::string damage;
    bool PlayerWin = false;
    std::vector<engine::TemplateRef> scoreParticles;
    engine::Ref<engine::TextLabel> currentScoreUI;
    engine::Ref<engine::TextLabel> rescueText;
    std::vector<engine::Ref<engine::Image>> coins;
    // Above zero, CelebrateFinish multiplies the score by this plus one.
    int RescuedPrisoners = 0;
    bool splatteredBlood = false;
    bool isWalking = false;
    bool isIdle = false;
    bool isAttacking = false;
    bool hitEnemy = false;
    bool killedEnemy = false;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    float shakeTimer = 0;
    bool died = false;
    // Raised by each crate hit and cleared by the next HandleStacking, which then adds one to
    // hitCount.
    bool hit = false;
    float hitCount = 0;
    float invincibleLength = 2;
    // Seconds left in the window; at zero or less the next hit opens a new one.
    float invincCounter = 0;
    engine::Ref<engine::SceneObject> playerModel;
    // Indexed by PieceFor with 0 to 2, so three entries are needed for every pickup name to work.
    std::vector<engine::TemplateRef> crate;
    engine::Ref<engine::SceneObject> go;
    // Vertical step per stacked piece and per counted hit, in the holder's local space.
    float offset = 0;
    std::string temp;
    bool textHit = false;
    std::string old;
    bool JogBox = false;
    engine::Ref<engine::SceneObject> jointPoint;
    int missionNo = 0;
    static inline engine::ClassWideEvent<MissionType> OnMissionComplete;
    // Null while no box is carried; DropBox relies on that to return early.
    engine::Ref<engine::SceneObject> attachedObject;
    // Counts boxes dropped, not picked up; the mission completes from 3 on.
    int collectedAmount = 0;
    engine::TemplateRef banknoteUI;
    engine::TemplateRef plankUI;
    engine::TemplateRef jewelUI;
    // These three panels are parents of the burst sprites, which also take their rotation.
    engine::Ref<engine::SceneObject> panelB;
    engine::Ref<engine::SceneObject> panelP;
    engine::Ref<engine::SceneObject> panelJ;
    // Where removed stack pieces fly to before they are destroyed.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> operatableObject;
    float objectSpeed = 0.01f;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ChangePlayerState(PlayerStateType psType);
    void ChangePlayerStateToDie();
    void ChangePlayerStateToRun();
    void DisableAttacking();
    engine::TimedSequence FinishAttack();
    engine::TimedSequence WaitForGivenTime(float f);
    engine::TimedSequence WaitAndLoad();
    int GetChildCount() const;
    void DieCameraAnimation();
    void HandleHit();
    void Clap(bool flag);

    void HandleStacking(Collectible* collectible);
    void HandleDeStacking(int count);
    void DestackAnimation(engine::Transform& t);

    void RegisterToSpawnedObjects();

private:
    void CountDownInvincibility(float deltaTime);
    void UpdateWalkingSound();
    void UpdateAttackSound();
    void UpdateHitSound();

    void SpawnScoreParticle();
    void CollectCurrency(engine::SceneObject& pickup, const engine::TemplateRef& sprite,
                         const engine::Ref<engine::SceneObject>& currencyPanel);
    void SpawnBurst(const engine::TemplateRef& sprite, engine::SceneObject& currencyPanel);
    void RegisterPlankFeedback(engine::SceneObject& plank);
    void CelebrateFinish();
    void PickUpBox(engine::SceneObject& box);
    void DropBox();

    // The runner's first child; its children are the stack.
    engine::Transform& StackHolder() const;
};

}  // namespace game
