#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The shooter player.
class PlayerController : public engine::Component {
public:
    static inline engine::Ref<PlayerController> instance;

    bool playerWin = false;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void ChangePlayerStateToWin();
};

}  // namespace game
