#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

namespace {

TweenRunner& RunnerOf(Scene& scene) { return scene.tweens(); }

template <class Value>
struct Start {
    Value value{};
};

// A tween of `target`, which is `object` itself or one of its components.
TweenHandle AddTween(const Lifetime& target, SceneObject& object, const char* kind, float duration,
                     std::function<void()> begin, std::function<void(float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->target = target.Token();
    if (&target != &object) tween->object = object.Token();
    tween->label = std::string(kind) + " tween on " + object.Path();
    tween->duration = duration;
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    return RunnerOf(object.scene()).Add(std::move(tween));
}

}  // namespace

TweenHandle Move(SceneObject& object, const Vector3& target, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Vector3>>();
    return AddTween(
        object, object, "Move", duration,
        [transform, start] { start->value = transform->position(); },
        [transform, start, target](float t) {
            transform->SetPosition(glm::mix(start->value, target, t));
        });
}

TweenHandle MoveBy(SceneObject& object, const Vector3& offset, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Vector3>>();
    return AddTween(
        object, object, "MoveBy", duration,
        [transform, start] { start->value = transform->position(); },
        [transform, start, offset](float t) { transform->SetPosition(start->value + offset * t); });
}

TweenHandle RotateBy(SceneObject& object, const Vector3& degrees, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Quaternion>>();
    return AddTween(
        object, object, "RotateBy", duration,
        [transform, start] { start->value = transform->localRotation(); },
        [transform, start, degrees](float t) {
            transform->SetLocalRotation(start->value * QuaternionFromEuler(degrees * t));
        });
}

TweenHandle Scale(SceneObject& object, const Vector3& target, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Vector3>>();
    return AddTween(
        object, object, "Scale", duration,
        [transform, start] { start->value = transform->localScale(); },
        [transform, start, target](float t) {
            transform->SetLocalScale(glm::mix(start->value, target, t));
        });
}

TweenHandle Scale(SceneObject& object, float target, float duration) {
    return Scale(object, Vector3(target), duration);
}

TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    auto start = std::make_shared<Start<float>>();
    return AddTween(
        graphic, graphic.gameObject(), "Fade", duration, [g, start] { start->value = g->color.a; },
        [g, start, alpha](float t) {
            g->color.a = std::clamp(start->value + (alpha - start->value) * t, 0.0f, 1.0f);
        });
}

TweenHandle AnchorMove(RectTransform& rect, const Vector2& target, float duration) {
    RectTransform* r = &rect;
    auto start = std::make_shared<Start<Vector2>>();
    return AddTween(
        rect, rect.gameObject(), "AnchorMove", duration,
        [r, start] { start->value = r->anchoredPosition; },
        [r, start, target](float t) { r->anchoredPosition = glm::mix(start->value, target, t); });
}

namespace {
SequenceHandle NewSequence(const Lifetime& owner, SceneObject& object) {
    auto sequence = std::make_shared<Tween>();
    sequence->isSequence = true;
    sequence->target = owner.Token();
    if (&owner != &object) sequence->object = object.Token();
    sequence->label = "sequence on " + object.Path();
    RunnerOf(object.scene()).Add(sequence);
    return SequenceHandle(std::move(sequence));
}
}  // namespace

SequenceHandle Sequence(SceneObject& owner) {
    return NewSequence(owner, owner);
}
SequenceHandle Sequence(Component& owner) {
    return NewSequence(owner, owner.gameObject());
}

void Kill(SceneObject& object) {
    object.scene().tweens().Kill(object);
}
void Kill(Component& component) {
    component.scene().tweens().Kill(component);
}

}  // namespace engine::Tweens
