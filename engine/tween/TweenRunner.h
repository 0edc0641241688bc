#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// One interpolation over time. `begin` captures the start value when the delay is over;
// `apply` receives the eased progress from 0 to 1.
struct Tween {
    std::shared_ptr<LifeToken> target;
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
    bool begun = false;
    bool finished = false;
    Ease ease = Ease::OutQuad;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
};

// Chaining handle returned by the tween helpers.
class TweenHandle {
public:
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    TweenHandle& SetDelay(float seconds) {
        tween_->delay = seconds;
        return *this;
    }
    TweenHandle& SetEase(Ease ease) {
        tween_->ease = ease;
        return *this;
    }
    TweenHandle& OnComplete(std::function<void()> callback) {
        tween_->onComplete = std::move(callback);
        return *this;
    }
    bool IsActive() const { return !tween_->finished; }

private:
    std::shared_ptr<Tween> tween_;
};

// Advances the scene's tweens once per frame in scaled time. A tween whose target is gone
// ends quietly; a scene load ends them all.
class TweenRunner {
public:
    TweenHandle Add(const Lifetime& target, float duration, std::function<void()> begin,
                    std::function<void(float)> apply);
    void Advance(float deltaTime);
    // Ends every tween of the target without completing it.
    void Kill(const Lifetime& target);
    void Clear() { tweens_.clear(); }
    size_t Count() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
