#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/BoundEvent.h"

namespace engine {

class Button : public Component {
public:
    static void Register(Registry& registry);

    // The button pressed last, as the user interface has it selected; empty once it is gone.
    static inline Ref<Button> selected;

    bool interactable = true;
    BoundEvent onClick;

    // Whether a press reaches the listeners: active, enabled, interactable, and no
    // non-interactable group above it.
    bool IsPressable() const;
    // A press by the player: runs the click listeners when pressable.
    bool Press();

    // Set by the pointer routing, read when drawing: held by a touch, or under the mouse.
    bool heldByPointer() const { return held_; }
    bool hoveredByPointer() const { return hovered_; }
    void SetPointerState(bool held, bool hovered) {
        held_ = held;
        hovered_ = hovered;
    }

private:
    bool held_ = false;
    bool hovered_ = false;
};

enum class ClickOutcome { Clicked, NotFound, Inactive, NoButton, NotInteractable };

// Whether a player's tap on the object at `path` would press a button; sets `button` if so.
ClickOutcome CheckUIClick(class Scene& scene, const std::string& path, Button*& button);
// Whether a tap that reached this button would press it.
ClickOutcome CheckButton(const Button& button);
const char* Describe(ClickOutcome outcome);

}  // namespace engine
