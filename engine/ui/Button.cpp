/*
 * Decides whether a button can be pressed and carries out the press, with a separate check that
 * reports why a tap would fail without pressing anything. Press and CheckButton both ask
 * IsPressable, so they follow the same rule.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Button::IsPressable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object, so a group there counts too; one
    // non-interactable group at any level blocks the press.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>();
            group && !group->interactable)
            return false;
    return true;
}

bool Button::Press() {
    if (!IsPressable()) return false;
    // Set before the listeners run, so they already see this button as selected; a refused press
    // leaves the old selection.
    selected = Ref<Button>(*this);
    onClick.Invoke();
    return true;
}

ClickOutcome CheckUIClick(Scene& scene, const std::string& path, Button*& button) {
    button = nullptr;
    SceneObject* object = scene.FindPath(path);
    if (!object) return ClickOutcome::NotFound;
    auto* found = object->GetComponent<Button>();
    if (!found) return ClickOutcome::NoButton;
    ClickOutcome outcome = CheckButton(*found);
    if (outcome == ClickOutcome::Clicked) button = found;
    return outcome;
}

ClickOutcome CheckButton(const Button& button) {
    // Tested first because IsPressable is false for an inactive button too; what fails after this
    // is an interactable flag, its own or a group's.
    if (!button.IsActiveAndEnabled()) return ClickOutcome::Inactive;
    if (!button.IsPressable()) return ClickOutcome::NotInteractable;
    return ClickOutcome::Clicked;
}

const char* Describe(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::Clicked:
            return "clicked";
        case ClickOutcome::NotFound:
            return "no object at that path";
        case ClickOutcome::Inactive:
            return "the button is not active";
        case ClickOutcome::NoButton:
            return "the object has no button";
        case ClickOutcome::NotInteractable:
            return "the button is not interactable";
    }
    // Reached only by a value outside the enum.
    return "";
}

void Button::Register(Registry& registry) {
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .CustomState("heldByPointer", "bool",
                     [](const Button& button) { return button.heldByPointer(); })
        .Method("Press", &Button::Press);
}

}  // namespace engine
