/*
 * Runs the shooter's player: each frame winds down the camera shake and then moves the player by
 * keys and joystick together. Shooting happens outside that frame step; it spawns a projectile and
 * sets shakeTimer, which later frames count down to still the camera. Awake and Start look up the
 * camera, animator and body that the other methods use. Winning and dying raise a flag here and
 * leave the rest to the game and audio managers.
 */
#include "game/shooter/PlayerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Singleton.h"
#include "engine/script/TimedSequence.h"
#include "engine/ui/Joystick.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/shooter/JoyButton.h"

namespace game {

namespace {

constexpr int kShotSound = 0;
constexpr int kDeathSound = 1;
constexpr float kShotShakeIntensity = 5;
constexpr float kShotShakeTime = 0.2f;  // a jolt, over before the next quick shot

// Halves go to the even neighbour, so a stick at half tilt or less moves nothing.
float RoundHalfToEven(float value) {
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 0.5
    // gives 0, 0.6 gives 1, -0.7 gives -1.
    return std::nearbyint(value);
}

}  // namespace

// The movement, firing and shake state is the player's own; the rest is the scene's.
void PlayerController::Register(engine::Registry& registry) {
    registry.Register<PlayerController>("PlayerController")
        .Field("projectileTemplate", &PlayerController::projectileTemplate)
        .Field("projectileSpawnLocation", &PlayerController::projectileSpawnLocation)
        .Field("launchPower", &PlayerController::launchPower)
        .Field("levelFailed", &PlayerController::levelFailed)
        .StaticState("instance", &PlayerController::instance)
        .Field("playerWin", &PlayerController::playerWin)
        .Field("weapon", &PlayerController::weapon)
        .Field("forceAmount", &PlayerController::forceAmount)
        .Field("joystick", &PlayerController::joystick)
        .State("joyButton1", &PlayerController::joyButton1)
        .Field("mouseSensitivity", &PlayerController::mouseSensitivity)
        .Field("playerBody", &PlayerController::playerBody)
        .State("nextDir", &PlayerController::nextDir)
        .Field("playerSpeed", &PlayerController::playerSpeed)
        .State("animator", &PlayerController::animator)
        .State("rb", &PlayerController::rb)
        .State("virtualCamera", &PlayerController::virtualCamera)
        .State("shakeTimer", &PlayerController::shakeTimer)
        .Method("Shoot", &PlayerController::Shoot)
        .Method("ChangePlayerStateToWin", &PlayerController::ChangePlayerStateToWin)
        .Method("ChangePlayerStateToDie", &PlayerController::ChangePlayerStateToDie)
        .Method("WaitAndLoad", &PlayerController::WaitAndLoad);
}

void PlayerController::Awake() {
    // When the claim fails, the camera lookup is skipped too, so virtualCamera stays unset on that
    // copy.
    if (!engine::ClaimSingleton(instance, *this)) return;
    virtualCamera = GetComponent<engine::VirtualCamera>();
}

void PlayerController::Start() {
    animator = gameObject().GetComponentInChildren<engine::Animator>();
    rb = GetComponent<engine::Rigidbody>();
    if (joystick) joystick->mode = engine::Joystick::Mode::Floating;
    joyButton1 = scene().FindObjectOfType<JoyButton>();
}

void PlayerController::Update() {
    float deltaTime = engine().time.deltaTime;
    // Comes before the joystick check, so that a running shake still ends in a scene without a
    // joystick.
    CountDownShake(deltaTime);
    if (!joystick) {
        Log("Joystick null");
        return;
    }
    Move(deltaTime);
}

void PlayerController::CountDownShake(float deltaTime) {
    // Zero or less means no shake is running, so the amplitude is reset just once, on the frame
    // where the timer runs out. With 0.2 set and frames of 0.15 seconds, the timer goes to 0.05,
    // then to -0.05 or so below zero, and the second frame stills the camera.
    if (shakeTimer <= 0) return;
    shakeTimer -= deltaTime;
    if (shakeTimer > 0) return;
    if (virtualCamera)
        virtualCamera->noiseAmplitude = 0;
    else
        Log("Virtual camera missing: no shake to stop");
}

// Key and stick add up, so both pushed the same way move twice as fast.
void PlayerController::Move(float deltaTime) {
    const engine::Input& input = engine().input;
    float jx = RoundHalfToEven(joystick->Horizontal());
    float jz = RoundHalfToEven(joystick->Vertical());
    nextDir = {input.GetAxis("Horizontal") + jx, 0, input.GetAxis("Vertical") + jz};
    // Key and stick can cancel out: a key axis of 1 against a stick at -1 gives zero, and the
    // player idles.
    if (nextDir == engine::Vector3(0, 0, 0)) {
        animator->SetBool("isRunning", false);
        animator->SetTrigger("DynIdle");
        // Drops whatever velocity physics has left on the body, the vertical part included, so it
        // does not drift while idle.
        rb->velocity = {0, 0, 0};
        return;
    }
    // The direction is not normalised, so a diagonal of (1, 0, 1) covers about 1.41 times the
    // ground of a straight one. At speed 3, a frame of 0.02 seconds moves a single full axis by
    // 0.06.
    engine::Vector3 step = nextDir * deltaTime * playerSpeed;
    float nextX = transform().position().x + step.x;
    // From x = 1.38 a step of 0.06 would reach 1.44, past 1.4, so its z part is dropped as well.
    // The running animation below is set either way.
    if (nextX > kMinX && nextX < kMaxX) transform().Translate(step);
    animator->SetBool("Idling", false);
    animator->SetBool("isRunning", true);
}

void PlayerController::Shoot() {
    engine::SceneObject& projectile =
        scene().Instantiate(projectileTemplate, projectileSpawnLocation->transform().position(),
                            engine::IdentityRotation());
    // The projectile itself is unrotated; its direction comes from the weapon alone. The template
    // must carry a Rigidbody to receive the push.
    projectile.RequireComponent<engine::Rigidbody>().AddForce(
        weapon->transform().forward() * forceAmount, engine::ForceMode::Force);
    ShakeCamera(kShotShakeIntensity, kShotShakeTime);
    AudioManager::instance->PlaySFX(kShotSound);
}

void PlayerController::ShakeCamera(float intensity, float time) {
    virtualCamera->noiseAmplitude = intensity;
    // Replaces the time left instead of adding to it: a shot with 0.1 seconds to go starts again
    // at the full 0.2.
    shakeTimer = time;
}

void PlayerController::ChangePlayerStateToWin() {
    playerWin = true;
    // The win display belongs to this object, as the level flow expects.
    StartSequence(GameManager::instance->WaitForGivenTime(2));
}

void PlayerController::ChangePlayerStateToDie() {
    AudioManager::instance->PlaySFX(kDeathSound);
    levelFailed = true;
}

// A timed sequence: it suspends for two seconds while frames go on, then restarts the game.
engine::TimedSequence PlayerController::WaitAndLoad() {
    co_await engine::Seconds{2};
    GameManager::instance->RestartGame();
}

}  // namespace game
