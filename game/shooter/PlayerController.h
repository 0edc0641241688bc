#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace engine {
class Animator;
class Joystick;
class Rigidbody;
class TimedSequence;
class VirtualCamera;
}  // namespace engine

namespace game {

class JoyButton;

// The shooter player: moved by the on-screen joystick and the keys within its x band, it fires
// explosive projectiles from its weapon and shakes its camera rig with each shot.
class PlayerController : public engine::Component {
public:
    static inline engine::Ref<PlayerController> instance;

    // The side-to-side band the player stays in; a step that would leave it is refused whole.
    static constexpr float kMinX = -2.5f;
    static constexpr float kMaxX = 1.4f;

    engine::TemplateRef projectileTemplate;
    engine::Ref<engine::SceneObject> projectileSpawnLocation;
    float launchPower = 0;
    bool levelFailed = false;
    bool playerWin = false;
    // Its forward direction is the direction of fire.
    engine::Ref<engine::SceneObject> weapon;
    float forceAmount = 20;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<JoyButton> joyButton1;
    float mouseSensitivity = 20;
    engine::Ref<engine::SceneObject> playerBody;
    engine::Vector3 nextDir{0, 0, 0};
    float playerSpeed = 3;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    float shakeTimer = 0;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Shoot();
    void ShakeCamera(float intensity, float time);
    void ChangePlayerStateToWin();
    void ChangePlayerStateToDie();
    engine::TimedSequence WaitAndLoad();

private:
    void CountDownShake(float deltaTime);
    void Move(float deltaTime);
};

}  // namespace game
