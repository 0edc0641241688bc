#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Event.h"

namespace game {

// A pickup that announces its own pickup; whoever cares subscribes to OnPickup.
class Collectible : public engine::Component {
public:
    engine::Event<Collectible*> OnPickup;
    engine::Ref<engine::SceneObject> textobj;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
