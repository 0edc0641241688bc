#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Keeps its camera at `offset` from the object named by the saved player name, leaning 2.5
// units sideways the way the player faces, closing in at up to 50 units a second.
class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Vector3 offset{0, 0, 0};

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
