#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/script/BoundEvent.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    BoundEvent onClick;

    // Whether a press reaches the listeners: active, enabled, interactable, and no
    // non-interactable group above it.
    bool IsPressable() const;
    // A press by the player: runs the click listeners when pressable.
    bool Press();
};

enum class ClickOutcome { Clicked, NotFound, Inactive, NoButton, NotInteractable };

// Whether a player's tap on the object at `path` would press a button; sets `button` if so.
ClickOutcome CheckUIClick(class Scene& scene, const std::string& path, Button*& button);
const char* Describe(ClickOutcome outcome);

}  // namespace engine
