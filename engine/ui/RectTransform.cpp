/*
 * Registers the anchors, pivot, position and size of a UI rect under the names that the registry
 * uses for them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/Registry.h"

namespace engine {

void RectTransform::Register(Registry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot);
}

}  // namespace engine
