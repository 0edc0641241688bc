#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class TextLabel;

// A one-line text field on a canvas; a Button on its object focuses it when its click is bound
// to ActivateInputField. While focused it takes the keys pressed this frame: letters (capitals
// while a Shift key is held), digits and Space add a character, up to `characterLimit` of them
// (0: no limit); Backspace takes the last one off; Return ends the editing. It shows `text` on
// `textComponent`, with a caret while focused, and the `placeholder` label only while the text
// is empty. Either label may be left out.
class InputField : public Component {
public:
    static void Register(Registry& registry);

    std::string text;
    int characterLimit = 0;
    Ref<TextLabel> textComponent;
    Ref<TextLabel> placeholder;

    bool isFocused() const { return focused_; }
    void ActivateInputField() { focused_ = true; }
    void DeactivateInputField() { focused_ = false; }

    void Update() override;

private:
    void TakeTypedKeys();
    void Append(char c);
    void EraseLastCharacter();
    void Show();

    bool focused_ = false;
};

}  // namespace engine
