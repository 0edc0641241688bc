/*
 * Fires a ball downwards in every frame and sets the runner's state just as often, so a state set
 * elsewhere is overwritten at the next Update. Player::instance must be set before the first one.
 */
#include "game/ballgame/BallManager.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/ballgame/Rings.h"
#include "game/runner/Player.h"

namespace game {

void BallManager::Update() {
    HitBall();
    Player::instance->ChangePlayerState(Player::PlayerStateType::JOGBOX);
}

void BallManager::HitBall() {
    // The velocity points along world -y: a speed of 2 gives {0, -2, 0}.
    FireBall(scene(), ball, transform().position(), oneColor, {0, -speed, 0});
}

void BallManager::MakeANewCircle() {
    SpawnShooterCircle(scene());
}

void BallManager::Register(engine::Registry& registry) {
    registry.Register<BallManager>("BallManager")
        .StaticState("rotationSpeed", &BallManager::rotationSpeed)
        .StaticState("oneColor", &BallManager::oneColor)
        .Field("ball", &BallManager::ball)
        .Field("speed", &BallManager::speed)
        .Method("HitBall", &BallManager::HitBall)
        .Method("MakeANewCircle", &BallManager::MakeANewCircle);
}

}  // namespace game
