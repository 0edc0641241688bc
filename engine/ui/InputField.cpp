#include "engine/ui/InputField.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void InputField::Register(Registry& registry) {
    registry.Register<InputField>("InputField")
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .CustomState("isFocused", "bool", [](const InputField& field) { return field.isFocused(); })
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Update() {
    if (focused_) TakeTypedKeys();
    Show();
}

void InputField::TakeTypedKeys() {
    const Input& input = platform().input;
    bool capitals = input.GetKey("LeftShift") || input.GetKey("RightShift");
    // Keys are polled in a fixed order, so letters that go down in the same frame are added
    // alphabetically, whichever was hit first.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (input.GetKeyDown(std::string(1, c)))
            Append(capitals ? c : static_cast<char>(c - 'A' + 'a'));
    for (char c = '0'; c <= '9'; ++c)
        if (input.GetKeyDown(std::string(1, c))) Append(c);
    if (input.GetKeyDown("Space")) Append(' ');
    if (input.GetKeyDown("Backspace")) EraseLastCharacter();
    if (input.GetKeyDown("Return")) DeactivateInputField();
}

void InputField::Append(char c) {
    // Only growth is refused: a longer text set by the scene or by code is not cut.
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return;
    text += c;
}

void InputField::EraseLastCharacter() {
    // A text set by the scene or by code may hold UTF-8: the whole last character goes.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // Takes the lead byte or a plain ASCII character. For "é" (C3 A9) the loop removes A9 and this
    // removes C3.
    if (!text.empty()) text.pop_back();
}

void InputField::Show() {
    // The caret goes into the label only and never becomes part of `text`.
    if (TextLabel* label = textComponent.Get()) label->text = focused_ ? text + "|" : text;
    if (TextLabel* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

}  // namespace engine
