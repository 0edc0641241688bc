/*
 * Registers the canvas's reference resolution and the group's alpha and interactable flag under
 * the names that the registry uses for them.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Canvas::Register(Registry& registry) {
    registry.Register<Canvas>("Canvas").Field("referenceResolution", &Canvas::referenceResolution);
}

void CanvasGroup::Register(Registry& registry) {
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable);
}

}  // namespace engine
