#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Keeps a screen panel over this object, like a name tag.
class ClampName : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
