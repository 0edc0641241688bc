#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a looping tween does at the end of each cycle: start over, or play back.
enum class LoopType { Restart, Yoyo };

// One interpolation over time, or a sequence of steps. `begin` captures the start value when
// the delay is over; `apply` receives the eased progress from 0 to 1 (an overshooting ease
// goes past 1 on the way).
struct Tween {
    // A step of a sequence: a tween (or nested sequence), a pause, or a call.
    struct Step {
        enum class Kind { Tween, Interval, Callback } kind = Kind::Interval;
        std::shared_ptr<Tween> tween;
        float seconds = 0;
        std::function<void()> callback;
    };

    LifeToken target;                 // once gone, the tween ends quietly
    std::optional<LifeToken> object;  // the target's scene object, when the target is a component
    std::string label;                // names the tween in error reports
    float delay = 0;
    float duration = 0;
    double elapsed =
        0;  // seconds since it was added (or since its sequence step began), delay included
    bool begun = false;
    bool finished = false;  // completed or killed
    bool killed = false;
    bool nested = false;  // a step of a sequence, advanced by that sequence
    Ease ease = Ease::OutQuad;
    int loops = 1;  // cycles to play; -1 repeats until killed
    LoopType loopType = LoopType::Restart;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;

    // Sequence state.
    bool isSequence = false;
    std::vector<Step> steps;
    size_t cursor = 0;      // the step being played
    double stepStart = 0;   // when it began, in the current cycle
    double cycleStart = 0;  // when the current cycle began, after the delay
    int cyclesDone = 0;
};

// Chaining handle returned by the tween helpers. A default handle refers to nothing; its
// calls do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    // Waits this long (scaled time) before capturing the start value and moving.
    TweenHandle& SetDelay(float seconds) {
        if (tween_) tween_->delay = seconds;
        return *this;
    }
    TweenHandle& SetEase(Ease ease) {
        if (tween_) tween_->ease = ease;
        return *this;
    }
    // Called once after the last cycle; not called when the tween is killed or its target removed.
    TweenHandle& OnComplete(std::function<void()> callback) {
        if (tween_) tween_->onComplete = std::move(callback);
        return *this;
    }
    // Plays `count` cycles (-1: until killed). Yoyo plays every second cycle backwards.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (tween_) {
            tween_->loops = count;
            tween_->loopType = type;
        }
        return *this;
    }
    bool IsActive() const { return tween_ && !tween_->finished; }
    // Stops where it is, without the completion callback.
    void Kill();

private:
    friend class SequenceHandle;
    std::shared_ptr<Tween> tween_;
};

// Chaining handle of a sequence: steps play one after another.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Tween> sequence) : sequence_(std::move(sequence)) {}

    // Plays the tween (or sequence) after the steps before it; from now on it runs only as
    // part of this sequence, and captures its start value when its turn comes. A tween that
    // loops forever plays one cycle here.
    SequenceHandle& Append(const TweenHandle& tween) { return AppendTween(tween.tween_); }
    SequenceHandle& Append(const SequenceHandle& sequence) {
        return AppendTween(sequence.sequence_);
    }
    // A pause of `seconds` (scaled time).
    SequenceHandle& AppendInterval(float seconds);
    // A call when the steps before it are done.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& SetDelay(float seconds) {
        if (sequence_) sequence_->delay = seconds;
        return *this;
    }
    SequenceHandle& OnComplete(std::function<void()> callback) {
        if (sequence_) sequence_->onComplete = std::move(callback);
        return *this;
    }
    // Plays the steps `count` times (-1: until killed); each cycle captures start values anew.
    SequenceHandle& SetLoops(int count) {
        if (sequence_) sequence_->loops = count;
        return *this;
    }
    bool IsActive() const { return sequence_ && !sequence_->finished; }
    // Stops where it is, without the completion callback.
    void Kill();

private:
    SequenceHandle& AppendTween(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Tween> sequence_;
};

// Advances the scene's tweens once per frame in scaled time. A tween whose target is gone
// ends quietly (a sequence, once its owner or any of its tweens' targets is gone); a scene
// load ends them all.
class TweenRunner {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    TweenHandle Add(const Lifetime& target, float duration, std::function<void()> begin,
                    std::function<void(float)> apply);
    // A tween or sequence put together by hand (the tween helpers do this).
    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Advance(float deltaTime);
    // Ends, without completing them, every tween of the target, every tween of a component
    // of it when it is a scene object, and every sequence it owns or that animates it.
    void Kill(const Lifetime& target);
    void Clear();
    // Tweens and sequences still running on their own (sequence steps are not counted).
    size_t Count() const;

    // Where errors thrown by tween callbacks go; the failing tween ends and the frame goes on.
    // Without a sink they propagate to the caller of Advance.
    void SetErrorSink(ErrorSink sink) { onError_ = std::move(sink); }

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    ErrorSink onError_;
};

}  // namespace engine
