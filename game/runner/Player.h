#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The runner character: its animation state and the level-outcome flags.
class Player : public engine::Component {
public:
    enum class PlayerStateType { WALKING = 0, IDLE = 1, JOGBOX = 2, THROW = 3, FLAIR = 4, WAVEDANCE = 5, DEATH = 6 };

    static inline engine::Ref<Player> instance;

    PlayerStateType state = PlayerStateType::WALKING;
    bool playerWin = false;
    bool levelFailed = false;
    bool levelFinished = false;
    bool levelStarted = false;

    void Awake() override;
    void Start() override;
};

}  // namespace game
