#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A first-person look: the mouse turns `playerBody` left and right without limit and tilts
// this object (the view) up and down by at most 30 degrees.
class MouseLook : public engine::Component {
public:
    float mouseSensitivity = 50;
    engine::Ref<engine::SceneObject> playerBody;
    float xRotation = 0;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
