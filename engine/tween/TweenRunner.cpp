#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenHandle TweenRunner::Add(const Lifetime& target, float duration, std::function<void()> begin,
                             std::function<void(float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->target = target.Token();
    tween->duration = duration;
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void TweenRunner::Advance(float deltaTime) {
    // Callbacks may add tweens; those start advancing next frame.
    std::vector<std::shared_ptr<Tween>> current = tweens_;
    for (const auto& tween : current) {
        if (tween->finished) continue;
        if (!tween->target->alive) {
            tween->finished = true;
            continue;
        }
        tween->elapsed += deltaTime;
        if (tween->elapsed < tween->delay) continue;
        if (!tween->begun) {
            tween->begun = true;
            if (tween->begin) tween->begin();
        }
        float progress = tween->duration <= 0
                             ? 1.0f
                             : std::min(1.0f, (tween->elapsed - tween->delay) / tween->duration);
        tween->apply(ApplyEase(tween->ease, progress));
        if (progress >= 1.0f) {
            tween->finished = true;
            if (tween->onComplete) tween->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

void TweenRunner::Kill(const Lifetime& target) {
    for (auto& tween : tweens_)
        if (tween->target == target.Token()) tween->finished = true;
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

}  // namespace engine
