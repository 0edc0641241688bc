#include "game/runner/CustomerController.h"

#include "engine/scene/SceneObject.h"

namespace game {

void CustomerController::Start() {
    anim = GetComponent<engine::Animator>();
}

void CustomerController::Update() {
    anim->SetBool("isAnswering", true);
}

}  // namespace game
