#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/ArmIK.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A character on the telephone: input turns it and drives its walking parameters; in the arm's
// inverse-kinematics pass its right hand reaches for the receiver by the weight "IKPickup",
// and above 0.7 the handset goes into the hand ("isAnswering") or back onto the receiver.
class Controller : public engine::Component, public engine::IKPassListener {
public:
    // While set, no Controller takes input; nothing in the game sets it.
    static inline engine::Ref<engine::SceneObject> controlledBy;

    float speed = 2;
    float rotationSpeed = 100;  // degrees a second at full input
    engine::Ref<engine::Animator> anim;
    float weight = 1;
    engine::Ref<engine::SceneObject> phone;
    engine::Ref<engine::SceneObject> receiver;
    engine::Ref<engine::SceneObject> hand;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace game
