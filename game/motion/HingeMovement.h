#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Swings its 2D body on a rope: a press hooks it to the nearest anchor (an object tagged
// "Hinge" with a 2D hinge joint on itself or a child) and a blue line shows the rope while the
// pointer is held; letting go frees every anchor.
class HingeMovement : public engine::Component {
public:
    bool grabbing = false;

    static void Register(engine::Registry& registry);

    void Update() override;
    // The anchor at the smallest distance; on equal distances the first one found. Null
    // without anchors.
    engine::SceneObject* FindNearest() const;

private:
    void Hook(engine::SceneObject& anchor);
    void ReleaseAnchors();
};

}  // namespace game
