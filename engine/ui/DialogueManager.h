#pragma once

#include <deque>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Dialogue.h"

namespace engine {

class SceneObject;
class TextLabel;

// The scene's dialogue display: a box (`dialogueBox`, shown while a dialogue runs) with the
// speaker's name (`nameText`) and the current sentence (`dialogueText`). StartDialogue shows
// the first sentence; DisplayNextSentence (a button's click, or the Return key while a
// dialogue runs) the next; after the last the box hides. Console lines: "Starting
// conversation with <name>", "End of conversation".
class DialogueManager : public Component {
public:
    static void Register(Registry& registry);

    Ref<TextLabel> nameText;
    Ref<TextLabel> dialogueText;
    Ref<SceneObject> dialogueBox;

    void Start() override;
    void Update() override;

    // Replaces whatever runs now.
    void StartDialogue(const Dialogue& dialogue);
    void DisplayNextSentence();
    bool running() const { return running_; }
    // Sentences still to come after the one shown.
    size_t sentencesLeft() const { return sentences_.size(); }

private:
    void EndDialogue();
    void ShowBox(bool shown);

    std::deque<std::string> sentences_;
    bool running_ = false;
};

}  // namespace engine
