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

// Clicks the button on the object at `path`, as a player's tap on it would.
ClickOutcome ClickUIPath(class Scene& scene, const std::string& path);
const char* Describe(ClickOutcome outcome);

}  // namespace engine
