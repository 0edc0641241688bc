#include "engine/ui/DialogueManager.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void DialogueManager::Register(Registry& registry) {
    registry.Register<DialogueManager>("DialogueManager")
        .Field("nameText", &DialogueManager::nameText)
        .Field("dialogueText", &DialogueManager::dialogueText)
        .Field("dialogueBox", &DialogueManager::dialogueBox)
        .CustomState("running", "bool",
                     [](const DialogueManager& manager) { return manager.running(); })
        .CustomState("sentencesLeft", "int",
                     [](const DialogueManager& manager) { return manager.sentencesLeft(); })
        .Method("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
}

void DialogueManager::Start() {
    // A dialogue may already have been started by the time this runs; hiding the box then would
    // cover it.
    if (!running_) ShowBox(false);
}

void DialogueManager::Update() {
    if (running_ && platform().input.GetKeyDown("Return")) DisplayNextSentence();
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
    Log("Starting conversation with " + dialogue.name);
    running_ = true;
    ShowBox(true);
    nameText->text = dialogue.name;
    // The sentences are copied, so taking them off the queue leaves the caller's dialogue whole.
    sentences_.assign(dialogue.sentences.begin(), dialogue.sentences.end());
    // With no sentences at all this ends the dialogue at once and hides the box again.
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (!running_) return;
    if (sentences_.empty()) {
        EndDialogue();
        return;
    }
    dialogueText->text = sentences_.front();
    sentences_.pop_front();
}

void DialogueManager::EndDialogue() {
    running_ = false;
    Log("End of conversation");
    ShowBox(false);
}

void DialogueManager::ShowBox(bool shown) {
    if (SceneObject* box = dialogueBox.Get()) box->SetActive(shown);
}

}  // namespace engine
