/*
 * Plays tweens by working out each one's state from its total elapsed time. Advance passes that
 * time to Evaluate, which waits out the delay, runs begin and hands over to the single or the
 * sequence form; a sequence calls Evaluate again for its steps. Killing sets flags on the shared
 * Tween, so handles, sequences and the runner all see it, and the runner's list is tidied
 * separately.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// Frame times are floats summed in doubles; this absorbs their rounding at step boundaries.
constexpr double kEpsilon = 1e-6;

// Zero counts as one cycle; a negative count passes through and means forever, hence the cycles >
// 0 tests below.
int CyclesOf(const Tween& tween) {
    return tween.loops == 0 ? 1 : tween.loops;
}

// The target and, for a sequence, every target it animates are still there.
bool TargetsAlive(const Tween& tween) {
    if (!tween.target.alive() || (tween.object && !tween.object->alive())) return false;
    for (const Tween::Step& step : tween.steps)
        if (step.tween && !TargetsAlive(*step.tween)) return false;
    return true;
}

// Also true for a sequence that holds such a tween at any depth, so Kill ends the whole sequence,
// not just that step.
bool Animates(const Tween& tween, const LifeToken& token) {
    if (tween.target == token || tween.object == token) return true;
    for (const Tween::Step& step : tween.steps)
        if (step.tween && Animates(*step.tween, token)) return true;
    return false;
}

// Seconds one cycle of a sequence's steps takes.
double Length(const Tween& tween);

double CycleLength(const Tween& tween) {
    if (!tween.isSequence) return std::max(0.0f, tween.duration);
    double total = 0;
    for (const Tween::Step& step : tween.steps) {
        if (step.kind == Tween::Step::Kind::Interval) total += std::max(0.0f, step.seconds);
        if (step.kind == Tween::Step::Kind::Tween) total += Length(*step.tween);
    }
    return total;
}

// Seconds from start to end, delay included (forever-looping tweens count one cycle).
double Length(const Tween& tween) {
    // A delay of 0.5, a duration of 1 and 3 loops give 3.5; the delay is not repeated between
    // cycles.
    return std::max(0.0f, tween.delay) + CycleLength(tween) * std::max(1, CyclesOf(tween));
}

// Makes a sequence step playable again for the next cycle of its sequence.
void Rewind(Tween& tween) {
    tween.begun = false;
    // A killed step stays finished, so later cycles do not revive it. Clearing begun makes the
    // others capture their start values again.
    tween.finished = tween.killed;
    tween.elapsed = 0;
    tween.cursor = 0;
    tween.stepStart = 0;
    tween.cycleStart = 0;
    tween.cyclesDone = 0;
    for (Tween::Step& step : tween.steps)
        if (step.tween) Rewind(*step.tween);
}

void Complete(Tween& tween) {
    tween.finished = true;
    if (tween.onComplete) tween.onComplete();
}

void Evaluate(Tween& tween, double time);

void EvaluateSingle(Tween& tween, double active) {
    const int cycles = CyclesOf(tween);
    const bool yoyo = tween.loopType == LoopType::Yoyo;
    // A zero duration finishes at once, even with endless loops, which also keeps the division
    // below from dividing by zero.
    if (tween.duration <= 0 || (cycles > 0 && active >= tween.duration * cycles - kEpsilon)) {
        // An even number of yoyo cycles ends back at the start.
        bool endsAtStart = tween.duration > 0 && yoyo && cycles > 0 && cycles % 2 == 0;
        if (tween.apply) tween.apply(endsAtStart ? 0.0f : ApplyEase(tween.ease, 1.0f));
        Complete(tween);
        return;
    }
    // With a duration of 2 and active at 2.5, cycle is 1.25: index 1, progress 0.25. Under yoyo
    // the odd index plays backwards, so the ease receives 0.75.
    double cycle = active / tween.duration;
    double index = std::floor(cycle);
    auto progress = static_cast<float>(cycle - index);
    bool backwards = yoyo && std::fmod(index, 2.0) == 1.0;
    if (tween.apply) tween.apply(ApplyEase(tween.ease, backwards ? 1 - progress : progress));
}

void EvaluateSequence(Tween& sequence, double active) {
    using Kind = Tween::Step::Kind;
    const int cycles = CyclesOf(sequence);
    // One call plays every step the time has reached. With a 0.2 second tween, a 1 second pause
    // and a call, active 1.3 finishes the tween, passes the pause with local 1.1 and runs the call
    // at local 0.1.
    while (true) {
        double cycleTime = active - sequence.cycleStart;
        while (sequence.cursor < sequence.steps.size()) {
            Tween::Step& step = sequence.steps[sequence.cursor];
            double local = cycleTime - sequence.stepStart;
            // Happens after a killed step, which finishes early: its full length is still added to
            // stepStart, so the next step waits for its usual time.
            if (local < -kEpsilon) return;
            if (step.kind == Kind::Callback) {
                ++sequence.cursor;  // first, so a failing call is not repeated
                if (step.callback) step.callback();
                if (sequence.finished) return;  // the call killed the sequence
                continue;
            }
            if (step.kind == Kind::Interval) {
                if (local < step.seconds - kEpsilon) return;
                sequence.stepStart += std::max(0.0f, step.seconds);
            } else {
                Evaluate(*step.tween, local);
                // A callback inside the step may have killed this sequence, which must then not go
                // on to Complete.
                if (sequence.finished) return;
                if (!step.tween->finished) return;
                sequence.stepStart += Length(*step.tween);
            }
            ++sequence.cursor;
        }
        ++sequence.cyclesDone;
        if (cycles > 0 && sequence.cyclesDone >= cycles) {
            Complete(sequence);
            return;
        }
        // After the last step stepStart holds the cycle's length. Moving cycleStart by that, not
        // to the current time, carries the remainder over: a 1.2 second cycle seen at 1.3 starts
        // the next one 0.1 in.
        double length = sequence.stepStart;
        sequence.cycleStart += length;
        sequence.cursor = 0;
        sequence.stepStart = 0;
        for (Tween::Step& step : sequence.steps)
            if (step.tween) Rewind(*step.tween);
        // A cycle that takes no time plays once per frame rather than without end.
        if (length <= kEpsilon) return;
    }
}

// Brings the tween to `time` seconds after it started, its delay included.
void Evaluate(Tween& tween, double time) {
    if (tween.finished) return;
    tween.elapsed = time;
    if (time < tween.delay - kEpsilon) return;
    if (!tween.begun) {
        tween.begun = true;
        if (tween.begin) tween.begin();
    }
    double active = std::max(0.0, time - tween.delay);
    if (tween.isSequence)
        EvaluateSequence(tween, active);
    else
        EvaluateSingle(tween, active);
}

void KillTween(Tween& tween) {
    tween.killed = true;
    tween.finished = true;
}

}  // namespace

void TweenHandle::Kill() {
    if (tween_) KillTween(*tween_);
}

void SequenceHandle::Kill() {
    if (sequence_) KillTween(*sequence_);
}

SequenceHandle& SequenceHandle::AppendTween(const std::shared_ptr<Tween>& tween) {
    // Appending a sequence to itself would make the recursive walks over steps endless.
    if (!sequence_ || !tween || tween == sequence_) return *this;
    tween->nested = true;
    if (tween->loops < 0) tween->loops = 1;
    sequence_->steps.push_back({Tween::Step::Kind::Tween, tween, 0, {}});
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (sequence_) sequence_->steps.push_back({Tween::Step::Kind::Interval, nullptr, seconds, {}});
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (sequence_)
        sequence_->steps.push_back({Tween::Step::Kind::Callback, nullptr, 0, std::move(callback)});
    return *this;
}

TweenHandle TweenRunner::Add(const Lifetime& target, float duration, std::function<void()> begin,
                             std::function<void(float)> apply) {
    auto tween = std::make_shared<Tween>();
    tween->target = target.Token();
    tween->duration = duration;
    tween->begin = std::move(begin);
    tween->apply = std::move(apply);
    return Add(std::move(tween));
}

TweenHandle TweenRunner::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(tween);
    return TweenHandle(std::move(tween));
}

void TweenRunner::Advance(float deltaTime) {
    // Callbacks may add tweens; those start advancing next frame.
    std::vector<std::shared_ptr<Tween>> current = tweens_;
    for (const auto& tween : current) {
        // Checked for each tween in turn, since a callback earlier in this frame may have killed
        // it or appended it to a sequence.
        if (tween->finished || tween->nested) continue;
        if (!TargetsAlive(*tween)) {
            KillTween(*tween);
            continue;
        }
        try {
            Evaluate(*tween, tween->elapsed + deltaTime);
        } catch (const std::exception& e) {
            KillTween(*tween);
            if (!onError_) throw;
            onError_((tween->label.empty() ? std::string("tween") : tween->label) + ": " +
                     e.what());
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished || t->nested; });
}

void TweenRunner::Kill(const Lifetime& target) {
    LifeToken token = target.Token();
    for (auto& tween : tweens_)
        if (Animates(*tween, token)) KillTween(*tween);
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

void TweenRunner::Clear() {
    // Marked before being dropped because handles, and the copy Advance may be looping over, can
    // still point to them.
    for (auto& tween : tweens_) KillTween(*tween);
    tweens_.clear();
}

// Tweens killed through a handle or just appended to a sequence can stay listed until Advance
// tidies up, so they are filtered out here.
size_t TweenRunner::Count() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished && !t->nested; }));
}

}  // namespace engine
