#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Root of a screen-space UI tree; children are laid out in this reference size.
class Canvas : public Component {
public:
    static void Register(Registry& registry);

    Vector2 referenceResolution{1080, 1920};
};

// Alpha and interactivity for a whole UI subtree.
class CanvasGroup : public Component {
public:
    static void Register(Registry& registry);

    float alpha = 1;
    bool interactable = true;
};

}  // namespace engine
