/*
 * Types into a text field with queued key events and checks the stored text, the text shown and
 * the hint. The field's object also carries a button, so a click runs ActivateInputField and gives
 * it focus; without focus, keys have no effect. LoadField has to come first, as the other helpers
 * read from its scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

using nlohmann::json;

class InputFieldTest : public testing_support::SceneFixture {
protected:
    // A field of up to six characters that a tap focuses, with its text and hint labels.
    void LoadField(const std::string& text = "") {
        json field = {{"type", "InputField"},
                      {"text", text},
                      {"characterLimit", 6},
                      {"textComponent", "/Field/Text"},
                      {"placeholder", "/Field/Hint"}};
        json tap = {{"type", "Button"},
                    {"onClick",
                     {{{"target", "/Field"},
                       {"component", "InputField"},
                       {"method", "ActivateInputField"}}}}};
        LoadScene({{"objects",
                    {{{"name", "Field"},
                      {"components", {field, tap}},
                      {"children",
                       {{{"name", "Text"}, {"components", {{{"type", "TextLabel"}}}}},
                        {{"name", "Hint"},
                         {"components", {{{"type", "TextLabel"}, {"text", "Your name"}}}}}}}}}}});
        Step();
    }
    InputField& Field() { return Get<InputField>("/Field"); }
    std::string Shown() { return Get<TextLabel>("/Field/Text").text; }
    bool HintShown() { return Get<TextLabel>("/Field/Hint").enabled(); }
    // Press and release get a frame each, so the same key sent twice in a row counts as two
    // presses.
    void Press(const std::string& key) {
        engine().input.QueueKey(key, true);
        Step();
        engine().input.QueueKey(key, false);
        Step();
    }
    // Sends one edge only, so a key stays down across other presses until a second call releases
    // it.
    void Hold(const std::string& key, bool down) {
        engine().input.QueueKey(key, down);
        Step();
    }
};

TEST_F(InputFieldTest, ATappedFieldTakesLettersDigitsAndSpacesUpToItsLimitUntilReturn) {
    LoadField();
    Press("A");
    EXPECT_EQ(Field().text, "");
    EXPECT_TRUE(HintShown());

    Click("/Field");
    EXPECT_TRUE(Field().isFocused());
    // The bar marks the caret. It appears in the label while the field has focus and is never part
    // of the stored text.
    EXPECT_EQ(Shown(), "|");
    Hold("LeftShift", true);
    Press("A");
    Hold("LeftShift", false);
    // "Ada 7x" is six characters long, so X fills the field and Y and Z are dropped.
    for (const char* key : {"D", "A", "Space", "7", "X", "Y", "Z"}) Press(key);
    EXPECT_EQ(Field().text, "Ada 7x");
    EXPECT_EQ(Shown(), "Ada 7x|");
    EXPECT_FALSE(HintShown());

    Press("Backspace");
    Press("Backspace");
    EXPECT_EQ(Field().text, "Ada ");
    Press("Return");
    EXPECT_FALSE(Field().isFocused());
    // Return has ended the focus, so this key is ignored and the caret is gone.
    Press("B");
    EXPECT_EQ(Field().text, "Ada ");
    EXPECT_EQ(Shown(), "Ada ");
}

TEST_F(InputFieldTest, BackspaceTakesAWholeCharacterAndAnEmptiedFieldShowsItsHintAgain) {
    LoadField("Zo\xc3\xab");  // "Zoë"
    EXPECT_EQ(Shown(), "Zo\xc3\xab");
    EXPECT_FALSE(HintShown());
    Click("/Field");
    // The last letter takes two bytes in UTF-8. Removing one byte would leave a broken sequence
    // behind "Zo".
    Press("Backspace");
    EXPECT_EQ(Field().text, "Zo");
    for (int i = 0; i < 3; ++i) Press("Backspace");  // one more than is left
    EXPECT_EQ(Field().text, "");
    // The field still has focus here, so the hint depends on the text being empty and not on
    // focus.
    EXPECT_TRUE(HintShown());
}

}  // namespace
}  // namespace engine
