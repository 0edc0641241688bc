/*
 * Decides whether a press on a button counts, and registers the UI types. CheckUIClick finds a
 * button by path and reports what a tap would do without running anything; Button::Press runs the
 * listeners. Both rely on IsPressable, so the check and the press follow the same rules. Describe
 * puts an outcome into words.
 */
#include <algorithm>

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

bool Button::IsPressable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object and goes up to the root, so a group on the button
    // itself counts too. One non-interactable group anywhere on the way is enough to block the
    // press; an interactable group nearer the button does not override it.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

// Returns whether the listeners were invoked; a blocked press does nothing else.
bool Button::Press() {
    if (!IsPressable()) return false;
    onClick.Invoke();
    return true;
}

ClickOutcome CheckUIClick(Scene& scene, const std::string& path, Button*& button) {
    // Cleared first, so that every outcome but Clicked leaves the caller with null and not an old
    // pointer.
    button = nullptr;
    SceneObject* object = scene.FindPath(path);
    if (!object) return ClickOutcome::NotFound;
    auto* found = object->GetComponent<Button>();
    if (!found) return ClickOutcome::NoButton;
    // Tested before IsPressable, which is false for an inactive button as well. Past this point a
    // false result can only come from the button's own flag or from a group, so NotInteractable is
    // the right answer.
    if (!found->IsActiveAndEnabled()) return ClickOutcome::Inactive;
    if (!found->IsPressable()) return ClickOutcome::NotInteractable;
    button = found;
    return ClickOutcome::Clicked;
}

const char* Describe(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::Clicked:
            return "clicked";
        case ClickOutcome::NotFound:
            return "ignored: no object at that path";
        case ClickOutcome::Inactive:
            return "ignored: the button is not active";
        case ClickOutcome::NoButton:
            return "ignored: the object has no button";
        case ClickOutcome::NotInteractable:
            return "ignored: the button is not interactable";
    }
    // Reached only by a value outside the enum.
    return "";
}

void RegisterUITypes(Registry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot);
    // Graphic carries the colour for the labels and the image below, which name it as their base.
    registry.Register<Graphic>("Graphic").Field("color", &Graphic::color);
    registry.Register<TextLabel>("TextLabel")
        .Base<Graphic>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize);
    registry.Register<RichTextLabel>("RichTextLabel")
        .Base<Graphic>()
        .Field("text", &RichTextLabel::text)
        .Field("fontSize", &RichTextLabel::fontSize);
    registry.Register<TextLabel3D>("TextLabel3D")
        .Base<Graphic>()
        .Field("text", &TextLabel3D::text)
        .Field("fontSize", &TextLabel3D::fontSize);
    registry.Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount_);
    registry.Register<Canvas>("Canvas").Field("referenceResolution", &Canvas::referenceResolution);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable);
    // Press is registered as a method, so a call made by name passes the same check as a direct
    // one.
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
}

}  // namespace engine
