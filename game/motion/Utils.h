#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Turns its object to face the target at no more than `speed` radians per second, keeping
// world up as its up.
class Utils : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float speed = 1;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
