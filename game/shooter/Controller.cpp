/*
 * Animates a character who walks, turns and handles a telephone. Update turns the transform from
 * the horizontal axis and gives the vertical one to the animator as parameters; it does not move
 * the character itself. OnAnimatorIK works the other way round, reading the animator's pickup
 * curve to place the handset and pull the right hand to the receiver. Both rely on the Animator
 * that Start fetches.
 */
#include "game/shooter/Controller.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

namespace {
// The handset as the hand holds it.
const engine::Vector3 kInHand{-0.097f, 0.054f, 0.024f};
const engine::Vector3 kInHandDegrees{37.261f, 0, 0};
constexpr float kPickedUp = 0.7f;

// The parent is set first because the local position and angles are measured from it.
void PutUnder(engine::SceneObject& object, engine::SceneObject& parent,
              const engine::Vector3& position, const engine::Vector3& degrees) {
    engine::Transform& t = object.transform();
    t.SetParent(&parent.transform());
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(degrees);
}
}  // namespace

// speed and rotationSpeed are not the scene's: every Controller uses 2 and 100.
void Controller::Register(engine::Registry& registry) {
    registry.Register<Controller>("Controller")
        .State("speed", &Controller::speed)
        .State("rotationSpeed", &Controller::rotationSpeed)
        .State("anim", &Controller::anim)
        .State("weight", &Controller::weight)
        .StaticState("controlledBy", &Controller::controlledBy)
        .Field("phone", &Controller::phone)
        .Field("receiver", &Controller::receiver)
        .Field("hand", &Controller::hand);
}

void Controller::Start() {
    anim = GetComponent<engine::Animator>();
}

void Controller::Update() {
    // Holds back turning and walking input only; OnAnimatorIK does not look at it.
    if (controlledBy) return;
    const engine::Input& input = engine().input;
    float v = input.GetAxis("Vertical"), h = input.GetAxis("Horizontal");
    // Scaled by frame time: full input at 100 degrees a second turns 2 degrees in a 0.02 second
    // frame.
    transform().Rotate({0, h * rotationSpeed * engine().time.deltaTime, 0});
    // Walking backwards counts as walking: an axis of -0.5 at speed 2 gives -1, which is not zero.
    anim->SetBool("isWalking", v * speed != 0);
    anim->SetFloat("speed", v * speed);
}

void Controller::OnAnimatorIK(int) {
    engine::Animator& animator = *anim;
    weight = animator.GetFloat("IKPickup");
    // At 0.7 or below the handset stays under the parent it last had.
    if (weight > kPickedUp) {
        if (animator.GetBool("isAnswering"))
            PutUnder(*phone, *hand, kInHand, kInHandDegrees);
        else
            PutUnder(*phone, *receiver, {0, 0, 0}, {0, 0, 0});
    }
    animator.SetRightHandIKPosition(receiver->transform().position());
    animator.SetRightHandIKWeight(weight);
}

}  // namespace game
