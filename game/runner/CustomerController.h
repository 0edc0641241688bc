#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Keeps a customer's answering animation running.
class CustomerController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
