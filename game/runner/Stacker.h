#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// Grows a stack on its own object from every "Stackable" thing that touches it: a new piece on
// top per item, or, in vertical mode, a wider object.
class Stacker : public engine::Component {
public:
    engine::TemplateRef stackObject;
    float stackSpacing = 0;
    float lastStack = 1;
    bool vertical = false;
    engine::Ref<engine::SceneObject> stackObj;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
