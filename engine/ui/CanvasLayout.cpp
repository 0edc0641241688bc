/*
 * Turns the tree of active UI objects into a flat list of pixel rects in drawing order.
 * LayoutCanvases sorts the root canvases and gives each a rect in canvas units; Place and
 * PlaceChildren then call each other down the tree, handing on the parent's rect, mapping and
 * alpha. Rects stay in unscaled canvas units all the way down. Scale lives in the mapping alone,
 * which is applied when an element is added to the list.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Canvas units of one level of the tree map to pixels as origin + factor * point.
struct Mapping {
    Vector2 origin{0, 0};
    Vector2 factor{1, 1};
    Vector2 Apply(const Vector2& point) const { return origin + factor * point; }
};

struct Rect {
    Vector2 min, max;
};

void PlaceChildren(const SceneObject& parent, const Rect& parentRect, const Mapping& mapping,
                   float alpha, std::vector<UIElement>& out);

void Place(SceneObject& object, const Rect& parentRect, const Mapping& parentMapping,
           float parentAlpha, std::vector<UIElement>& out) {
    Rect rect = parentRect;
    Vector2 pivotPoint = (parentRect.min + parentRect.max) * 0.5f;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        Vector2 parentSize = parentRect.max - parentRect.min;
        Vector2 anchorMin = parentRect.min + rt->anchorMin * parentSize;
        Vector2 anchorMax = parentRect.min + rt->anchorMax * parentSize;
        // Anchors that coincide leave sizeDelta as the whole size; anchors apart add their span.
        // In a parent 1000 wide, anchors 0 and 1 with a sizeDelta of -100 give 900.
        Vector2 size = anchorMax - anchorMin + rt->sizeDelta;
        pivotPoint = anchorMin + (anchorMax - anchorMin) * rt->pivot + rt->anchoredPosition;
        rect.min = pivotPoint - size * rt->pivot;
        rect.max = rect.min + size;
    }
    Vector3 localScale = object.transform().localScale();
    Vector2 scale{localScale.x, localScale.y};
    // Shifts the origin so that the pivot stays put under the local scale: a pivot at 100 scaled
    // by 0.5 gives origin 50, and 50 + 0.5 * 100 is 100 again.
    Mapping mapping{parentMapping.Apply(pivotPoint * (Vector2(1, 1) - scale)),
                    parentMapping.factor * scale};
    float alpha = parentAlpha;
    if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;

    Vector2 a = mapping.Apply(rect.min), b = mapping.Apply(rect.max);
    // A negative local scale mirrors the rect and swaps its corners, so they are sorted again here
    // and the reported scale is made positive.
    out.push_back({&object, glm::min(a, b), glm::max(a, b), glm::abs(mapping.factor), alpha});
    PlaceChildren(object, rect, mapping, alpha, out);
}

void PlaceChildren(const SceneObject& parent, const Rect& parentRect, const Mapping& mapping,
                   float alpha, std::vector<UIElement>& out) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject().activeSelf())
            Place(child->gameObject(), parentRect, mapping, alpha, out);
}

}  // namespace

float CanvasScale(const Canvas& canvas, const Screen& screen) {
    const Vector2& reference = canvas.referenceResolution;
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // The smaller ratio wins: a 1080x1920 reference on a 1080x2400 screen gives min(1, 1.25) = 1,
    // and a canvas 1080x2400 units large.
    return std::min(static_cast<float>(screen.width) / reference.x,
                    static_cast<float>(screen.height) / reference.y);
}

std::vector<UIElement> LayoutCanvases(const Scene& scene, const Screen& screen) {
    std::vector<Canvas*> canvases = scene.EnabledComponents<Canvas>();
    // Below a root canvas the walk places a nested canvas like any other object, so keeping it
    // here would list it twice.
    std::erase_if(canvases,
                  [](const Canvas* canvas) { return canvas->transform().parent() != nullptr; });
    std::sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        return scene.ComesBefore(a->gameObject(), b->gameObject());
    });
    std::vector<UIElement> elements;
    for (const Canvas* canvas : canvases) {
        SceneObject& object = canvas->gameObject();
        float scale = CanvasScale(*canvas, screen);
        // A screen with no width or height gives scale 0, which must not reach the division below.
        if (scale <= 0) continue;
        Rect screenRect{
            {0, 0},
            Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / scale};
        float alpha = 1;
        if (const auto* group = object.GetComponent<CanvasGroup>()) alpha = group->alpha;
        Mapping mapping{{0, 0}, {scale, scale}};
        elements.push_back({&object, {0, 0}, mapping.Apply(screenRect.max), mapping.factor, alpha});
        PlaceChildren(object, screenRect, mapping, alpha, elements);
    }
    return elements;
}

}  // namespace engine
