#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// One finger picks up an object tagged "can" and drags it in the plane at its depth, keeping
// it where it was under the finger; touching an object tagged "cylinderph" spawns
// `nextToSpawn` there. A second finger ends any drag.
class Dragging : public engine::Component {
public:
    float dist = 0;
    bool dragging = false;
    engine::Vector3 offset{0, 0, 0};
    engine::Ref<engine::SceneObject> toDrag;
    engine::TemplateRef nextToSpawn;

    static void Register(engine::Registry& registry);

    void Update() override;

private:
    void TouchBegan(const engine::Vector2& point);
};

}  // namespace game
