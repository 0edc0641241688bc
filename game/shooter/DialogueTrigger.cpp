/*
 * Starts a dialogue when the player enters a volume, and lets other code start it through the
 * registered TriggerDialogue method. Only the volume's path also fires the event.
 */
#include "game/shooter/DialogueTrigger.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/DialogueManager.h"

namespace game {

void DialogueTrigger::Register(engine::Registry& registry) {
    registry.Register<DialogueTrigger>("DialogueTrigger")
        .Field("dialogue", &DialogueTrigger::dialogue)
        .Field("OnCompleteEvent", &DialogueTrigger::OnCompleteEvent)
        .Method("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

void DialogueTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name != "Player") return;
    TriggerDialogue();
    OnCompleteEvent.Invoke();
}

void DialogueTrigger::TriggerDialogue() {
    // Looked up at each start, so the scene needs a DialogueManager by then, not earlier.
    engine::Ref<engine::DialogueManager> display =
        scene().FindObjectOfType<engine::DialogueManager>();
    display->StartDialogue(dialogue);
}

}  // namespace game
