#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Follows the colour-stack runner along the run: its own x and y, the z distance of the start.
class CameraStackColor : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float deltaZ = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
};

}  // namespace game
