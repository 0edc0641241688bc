#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class GameEnding;

// The runner's reach, a trigger volume in front of it: ghosts and enemy balls in reach start
// the attack and go shortly after; ragdoll enemies coming into reach or leaving it are killed.
class PlayerAttack : public engine::Component {
public:
    engine::Ref<GameEnding> gameEnding;
    bool hit = false;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void AttackOn();
    void StrikeRagdoll(engine::SceneObject& enemy, const char* line);
};

}  // namespace game
