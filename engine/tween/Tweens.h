#pragma once

#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class Component;
class Lifetime;
class SceneObject;

// Tweening helpers for game code. Each starts on the target's scene at once and captures its
// start value when its delay ends; the default ease is OutQuad. They run in scaled time and
// end quietly when their target is removed. For example:
//
//   Tweens::Move(coin, {0, 3, 0}, 0.4f).SetDelay(0.1f).SetEase(Ease::OutSine);
//   Tweens::Sequence(*this)
//       .Append(Tweens::Scale(coin, 1.2f, 0.2f))
//       .AppendInterval(1)
//       .AppendCallback([this] { scene().Destroy(gameObject()); });
namespace Tweens {

// World position to `target`.
TweenHandle Move(SceneObject& object, const Vector3& target, float duration);
// World position by `offset` from where it is when the tween begins.
TweenHandle MoveBy(SceneObject& object, const Vector3& offset, float duration);
// Rotates by Euler degrees about the object's own axes, as Transform::Rotate does; angles
// beyond 180 (a full spin is 360) turn all the way.
TweenHandle RotateBy(SceneObject& object, const Vector3& degrees, float duration);
// Local scale to `target`.
TweenHandle Scale(SceneObject& object, const Vector3& target, float duration);
TweenHandle Scale(SceneObject& object, float target, float duration);
// Shakes the local scale about its value at the start, `vibrato` times a second by up to
// `strength`, each shake's direction turned from the last by up to `randomness` degrees;
// with `fadeOut` the shakes die away. Ends on the start value.
TweenHandle ShakeScale(SceneObject& object, float duration, float strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
// A tween of `target` (`object` itself or one of its components), named `kind` in error
// lines: `begin` takes the start value when the delay ends, `apply` sets the value at each
// eased fraction. The other tweens (here and in engine/ui/UITweens.h) are made with it.
TweenHandle Custom(const Lifetime& target, SceneObject& object, const char* kind, float duration,
                   std::function<void()> begin, std::function<void(float)> apply);

// An empty sequence owned by `owner`; it ends quietly when the owner is removed.
SequenceHandle Sequence(SceneObject& owner);
SequenceHandle Sequence(Component& owner);

// Ends, without their completion callbacks, the tweens of the object and of its components,
// and the sequences it owns or that animate it.
void Kill(SceneObject& object);
// Ends the tweens of this component (and the sequences it owns or that animate it).
void Kill(Component& component);

}  // namespace Tweens
}  // namespace engine
