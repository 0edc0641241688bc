#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"

namespace engine {

class Scene;
class SceneObject;
class Canvas;

// One UI object placed on the screen.
struct UIElement {
    SceneObject* object = nullptr;
    Vector2 min{0, 0}, max{0, 0};  // its rect, in pixels from the bottom-left corner
    Vector2 scale{1, 1};           // pixels per canvas unit here (canvas scale times local scales)
    float alpha = 1;               // the CanvasGroup alphas from the canvas down to it, multiplied

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // A screen point in canvas units from the rect's centre.
    Vector2 ToLocal(const Vector2& point) const { return (point - center()) / scale; }
};

// Pixels per canvas unit: the reference resolution fits the screen, and the canvas's own rect
// grows along the other axis (so stretched elements reach the screen's edges).
float CanvasScale(const Canvas& canvas, const Screen& screen);

// Every active object under each active root Canvas (the canvas included), in drawing order:
// hierarchy order, so a later sibling, and a child after its parent, is drawn on top. An object
// with a RectTransform is placed in its parent's rect by anchors, pivot, anchored position and
// size; one without fills its parent's rect. The transform's local scale scales an object and
// its children about its pivot; UI rotation is not shown.
std::vector<UIElement> LayoutCanvases(const Scene& scene, const Screen& screen);

}  // namespace engine
