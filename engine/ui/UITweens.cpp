/*
 * Builds both tweens on Custom: one callback records the starting value, the other writes the
 * blend of start and target for t. The start sits in a shared_ptr because the two lambdas hold
 * separate captures and must see the same value.
 */
#include "engine/ui/UITweens.h"

#include <algorithm>
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    auto start = std::make_shared<float>(0.0f);
    return Custom(
        graphic, graphic.gameObject(), "Fade", duration, [g, start] { *start = g->color.a; },
        [g, start, alpha](float t) {
            // From 0.2 towards 1, t = 0.5 gives 0.6.
            g->color.a = std::clamp(*start + (alpha - *start) * t, 0.0f, 1.0f);
        });
}

TweenHandle AnchorMove(RectTransform& rect, const Vector2& target, float duration) {
    RectTransform* r = &rect;
    auto start = std::make_shared<Vector2>(0, 0);
    return Custom(
        rect, rect.gameObject(), "AnchorMove", duration,
        [r, start] { *start = r->anchoredPosition; },
        [r, start, target](float t) { r->anchoredPosition = glm::mix(*start, target, t); });
}

}  // namespace engine::Tweens
