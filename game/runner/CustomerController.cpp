#include "game/runner/CustomerController.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The animator is its own object's, taken when it starts, so it is not a scene field.
void CustomerController::Register(engine::Registry& registry) {
    registry.Register<CustomerController>("CustomerController")
        .State("anim", &CustomerController::anim);
}

void CustomerController::Start() {
    anim = GetComponent<engine::Animator>();
}

void CustomerController::Update() {
    anim->SetBool("isAnswering", true);
}

}  // namespace game
