#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

class GameEnding;

// A laser beam's volume: while the beam shows, the runner stepping into it is killed, once;
// a beam switched off lets it pass.
class LaserPlayerDetection : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::LineRenderer> renderer;
    engine::Ref<GameEnding> gameEnding;

    static void Register(engine::Registry& registry);

    void Awake() override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
