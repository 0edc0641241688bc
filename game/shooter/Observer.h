#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class GameEnding;

// An observer's view cone: the runner walking into it is caught and dies.
class Observer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<GameEnding> gameEnding;
    bool m_IsPlayerInRange = false;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
