/*
 * Plays dialogues in a loaded scene and checks which sentence is shown and whether the box is
 * visible. Load wires a DialogueManager to two labels and their box, stores the dialogue in a
 * holder component and adds a button whose click moves the text on. Start hands the stored
 * dialogue to the manager, after which the Return key, the button or a direct call shows the next
 * sentence. Load has to come first, because the other helpers look their objects up in that scene.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/DialogueManager.h"
#include "engine/ui/Graphic.h"
#include "support/SceneFixture.h"

namespace {

using nlohmann::json;

// Holds a dialogue as a registered field, so that it is read from the scene's JSON and not built
// in code.
class DialogueHolder : public engine::Component {
public:
    engine::Dialogue dialogue;
};

json Label(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "TextLabel"}}}}};
}

class DialogueManagerTest : public testing_support::SceneFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        registry.Register<DialogueHolder>("DialogueHolder")
            .Field("dialogue", &DialogueHolder::dialogue);
    }
    void Load(const json& dialogue) {
        json box = {{"name", "Box"}, {"children", {Label("Name"), Label("Sentence")}}};
        json next = {{"target", "/Display"},
                     {"component", "DialogueManager"},
                     {"method", "DisplayNextSentence"}};
        // The argument is an object that carries both the parameter's name and its value. The
        // button makes this call on each click, beside the one that moves the text on.
        json answer = {{"target", "/Character"},
                       {"component", "Animator"},
                       {"method", "SetParameter"},
                       {"arg", {{"name", "isAnswering"}, {"value", true}}}};
        LoadScene({{"objects",
                    {{{"name", "Canvas"},
                      {"components", {{{"type", "Canvas"}}}},
                      {"children",
                       {box,
                        {{"name", "Next"},
                         {"components", {{{"type", "Button"}, {"onClick", {next, answer}}}}}}}}},
                     {{"name", "Display"},
                      {"components",
                       {{{"type", "DialogueManager"},
                         {"nameText", "/Canvas/Box/Name"},
                         {"dialogueText", "/Canvas/Box/Sentence"},
                         {"dialogueBox", "/Canvas/Box"}}}}},
                     {{"name", "Character"}, {"components", {{{"type", "Animator"}}}}},
                     {{"name", "Holder"},
                      {"components", {{{"type", "DialogueHolder"}, {"dialogue", dialogue}}}}}}}});
        // The scene does not mark the box inactive, yet the first test expects it hidden before
        // any dialogue starts, so that has to happen by the end of this frame.
        Step();
    }
    engine::DialogueManager& Display() { return Get<engine::DialogueManager>("/Display"); }
    void Start() { Display().StartDialogue(Get<DialogueHolder>("/Holder").dialogue); }
    std::string Shown(const std::string& label) {
        return Get<engine::TextLabel>("/Canvas/Box/" + label).text;
    }
    bool BoxShown() { return Object("/Canvas/Box").activeSelf(); }
};

// Start shows the first of the three sentences, two advances show the others, and the third
// advance finds nothing left and hides the box.
TEST_F(DialogueManagerTest, SentencesShowOneByOneOnReturnOrAClickThenTheBoxHides) {
    Load({{"name", "Guide"}, {"sentences", {"Hello.", "Pick up.", "Bye."}}});
    EXPECT_FALSE(BoxShown());
    Start();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Shown("Name"), "Guide");
    EXPECT_EQ(Shown("Sentence"), "Hello.");
    // Queuing the key changes nothing yet; it is handled in the frame that follows.
    engine().input.QueueKey("Return", true);
    Step();
    EXPECT_EQ(Shown("Sentence"), "Pick up.");
    Click("/Canvas/Next");
    EXPECT_EQ(Shown("Sentence"), "Bye.");
    EXPECT_TRUE(Get<engine::Animator>("/Character").GetBool("isAnswering"));
    Click("/Canvas/Next");
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Display().running());
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Starting conversation with Guide",
                                                        "End of conversation"}));
}

TEST_F(DialogueManagerTest, StartingAgainReplacesTheQueueAndLinesOfTextAreSentences) {
    Load({{"name", "Guide"}, {"sentences", "First.\nSecond.\n\nThird."}});
    // A single string is split at its line breaks and the blank line is dropped, so four lines
    // give three sentences.
    EXPECT_EQ(Get<DialogueHolder>("/Holder").dialogue.sentences,
              (std::vector<std::string>{"First.", "Second.", "Third."}));
    Start();
    Display().DisplayNextSentence();
    EXPECT_EQ(Shown("Sentence"), "Second.");
    // "Third." is still waiting at this point. If starting again added to the queue, it would be
    // shown next. The sentence on display no longer counts as left, hence 2.
    Start();
    EXPECT_EQ(Shown("Sentence"), "First.");
    EXPECT_EQ(Display().sentencesLeft(), 2u);
}

}  // namespace
