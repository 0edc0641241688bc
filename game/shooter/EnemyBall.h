#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A ball that rolls after the object named "Player" and vanishes shortly after touching it.
class EnemyBall : public engine::Component {
public:
    float speed = 2;
    engine::Ref<engine::Rigidbody> enemyRb;
    engine::Ref<engine::SceneObject> player;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
