#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"
#include "engine/ui/Dialogue.h"

namespace game {

// A volume that starts its dialogue on the scene's dialogue display each time the player (by
// name, "Player") walks in, then fires OnCompleteEvent.
class DialogueTrigger : public engine::Component {
public:
    engine::Dialogue dialogue;
    engine::BoundEvent OnCompleteEvent;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
    void TriggerDialogue();
};

}  // namespace game
