#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

// The end of a colour-stack level: the runner that crosses it stops for good, and the result
// view shows how many pickups it stacked.
class ColorStackFinish : public engine::Component {
public:
    engine::Ref<engine::SceneObject> resultView;
    engine::Ref<engine::TextLabel> stackText;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
