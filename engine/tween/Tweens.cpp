/*
 * Builds the tweens and sequences game code asks for and adds them to the scene's TweenRunner.
 * Most helpers pass Custom a begin callback that captures a transform value and an apply callback
 * that sets it for an eased fraction. These hold a plain Transform pointer and rely on the runner
 * checking the target's token before it evaluates. A tween is already in the runner when its
 * handle is returned, so chained setters change a registered tween.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"

namespace engine::Tweens {

namespace {

TweenRunner& RunnerOf(Scene& scene) {
    return scene.service<TweenRunner>();
}

// Holds the captured value on the heap, because begin and apply are separate function objects and
// what one writes the other must read.
template <class Value>
struct Start {
    Value value{};
};

}  // namespace

TweenHandle Custom(const Lifetime& target, SceneObject& object, const char* kind, float duration,
                   std::function<void()> begin, std::function<void(float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->target = target.Token();
    // For a component's tween, the scene object's token is kept too, so the tween ends with either
    // of them and a Kill on the object finds it.
    if (&target != &object) tween->object = object.Token();
    tween->label = std::string(kind) + " tween on " + object.Path();
    tween->duration = duration;
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    return RunnerOf(object.scene()).Add(std::move(tween));
}

TweenHandle Move(SceneObject& object, const Vector3& target, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Vector3>>();
    return Custom(
        object, object, "Move", duration,
        [transform, start] { start->value = transform->position(); },
        [transform, start, target](float t) {
            // The mix is not clamped, so an overshooting ease passes the target: from 0 to 10, t =
            // 1.08 gives 10.8.
            transform->SetPosition(glm::mix(start->value, target, t));
        });
}

TweenHandle MoveBy(SceneObject& object, const Vector3& offset, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Vector3>>();
    // Each frame is computed from the captured start, not from the last position, so the frame
    // rate does not affect where it ends.
    return Custom(
        object, object, "MoveBy", duration,
        [transform, start] { start->value = transform->position(); },
        [transform, start, offset](float t) { transform->SetPosition(start->value + offset * t); });
}

TweenHandle RotateBy(SceneObject& object, const Vector3& degrees, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Quaternion>>();
    return Custom(
        object, object, "RotateBy", duration,
        [transform, start] { start->value = transform->localRotation(); },
        [transform, start, degrees](float t) {
            // Scales the angles before building the quaternion: 360 degrees at t = 0.5 is a half
            // turn, whereas blending between start and end rotations would see no difference.
            // Multiplying on the right turns about the object's own axes.
            transform->SetLocalRotation(start->value * QuaternionFromEuler(degrees * t));
        });
}

TweenHandle Scale(SceneObject& object, const Vector3& target, float duration) {
    Transform* transform = &object.transform();
    auto start = std::make_shared<Start<Vector3>>();
    return Custom(
        object, object, "Scale", duration,
        [transform, start] { start->value = transform->localScale(); },
        [transform, start, target](float t) {
            transform->SetLocalScale(glm::mix(start->value, target, t));
        });
}

TweenHandle Scale(SceneObject& object, float target, float duration) {
    return Scale(object, Vector3(target), duration);
}

namespace {

// The shake's offsets, one per shake, from rest back to rest.
std::vector<Vector3> ShakeOffsets(Random& random, int shakes, float strength, float randomness,
                                  bool fadeOut) {
    // One entry more than there are shakes; the loop leaves the first and last at zero, so the
    // shake starts and ends at rest.
    std::vector<Vector3> offsets(static_cast<size_t>(shakes) + 1, Vector3(0));
    // The fixed z of 1 keeps the vector from having zero length, which could not be normalized.
    Vector3 direction =
        glm::normalize(Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 1));
    for (int i = 1; i < shakes; ++i) {
        Vector3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                     random.Range(-1.0f, 1.0f));
        if (glm::length(axis) < 1e-3f) axis = {0, 1, 0};
        float turn = glm::radians(random.Range(-randomness, randomness));
        // Reversed first and then turned, so each shake swings roughly to the other side when
        // randomness is small.
        direction = glm::angleAxis(turn, glm::normalize(axis)) * -direction;
        // With 4 shakes the fades are 0.75, 0.5 and 0.25.
        float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(shakes) : 1;
        offsets[static_cast<size_t>(i)] = direction * strength * fade;
    }
    return offsets;
}

}  // namespace

TweenHandle ShakeScale(SceneObject& object, float duration, float strength, int vibrato,
                       float randomness, bool fadeOut) {
    Transform* transform = &object.transform();
    // 0.35 seconds at vibrato 10 gives 3 shakes; the minimum of 2 leaves one offset between the
    // two rests.
    int shakes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    auto start = std::make_shared<Start<Vector3>>();
    auto offsets = std::make_shared<std::vector<Vector3>>(
        ShakeOffsets(object.scene().platform().random, shakes, strength, randomness, fadeOut));
    auto apply = [transform, start, offsets, shakes](float t) {
        float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(shakes);
        // Capped so that index + 1 stays inside the list: with 5 shakes, t = 1 gives index 4 and
        // within 1, which lands on the final zero offset.
        size_t index = std::min(static_cast<size_t>(at), static_cast<size_t>(shakes) - 1);
        float within = at - static_cast<float>(index);
        transform->SetLocalScale(start->value +
                                 glm::mix((*offsets)[index], (*offsets)[index + 1], within));
    };
    // Linear replaces the default ease so that the shakes are evenly spaced in time.
    return Custom(
               object, object, "ShakeScale", duration,
               [transform, start] { start->value = transform->localScale(); }, apply)
        .SetEase(Ease::Linear);
}

namespace {
SequenceHandle NewSequence(const Lifetime& owner, SceneObject& object) {
    auto sequence = std::make_shared<Tween>();
    sequence->isSequence = true;
    sequence->target = owner.Token();
    if (&owner != &object) sequence->object = object.Token();
    sequence->label = "sequence on " + object.Path();
    // Added while still empty, so append the steps before the next Advance; an empty sequence with
    // no delay and one loop completes there.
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
    RunnerOf(object.scene()).Kill(object);
}
void Kill(Component& component) {
    RunnerOf(component.scene()).Kill(component);
}

}  // namespace engine::Tweens
