#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Graphic;
class RectTransform;

namespace Tweens {

// The alpha of a text or image colour to `alpha` (kept within 0 to 1); the rest of the
// colour stays as it is.
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
// A UI element's anchored position to `target`.
TweenHandle AnchorMove(RectTransform& rect, const Vector2& target, float duration);

}  // namespace Tweens
}  // namespace engine
