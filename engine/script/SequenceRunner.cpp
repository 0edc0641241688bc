/*
 * Drives coroutines from the frame clock. Awaiting Seconds, NextFrame or Until records a wait in
 * the coroutine's promise, and ResumeDue later tests it and resumes those that are due. From Start
 * on the runner owns the raw handles, so each must be destroyed exactly once: on finishing, on a
 * failed condition, when its owner is gone, or in Clear. During a pass an empty handle marks an
 * entry to be erased at its end.
 */
#include "engine/script/SequenceRunner.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

void Seconds::await_suspend(TimedSequence::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = SequenceWait::Kind::Seconds;
    // Counts from the clock of the frame that resumed the sequence, so lateness adds up: a wait
    // due at 2.5 but resumed at 2.51 makes a following 0.5 s wait end at 3.01.
    promise.wait.untilGameTime = promise.runner->time().time + seconds;
}

void NextFrame::await_suspend(TimedSequence::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = SequenceWait::Kind::NextFrame;
    promise.wait.afterFrame = promise.runner->time().frameCount;
}

void Until::await_suspend(TimedSequence::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = SequenceWait::Kind::Until;
    promise.wait.ready = ready;
}

void SequenceRunner::Start(TimedSequence sequence, const Lifetime& owner, std::string label) {
    TimedSequence::Handle handle = sequence.Release();
    if (!handle) return;
    // Must be set before the first resume, since the awaiters read the clock through it.
    handle.promise().runner = this;
    Entry entry{handle, owner.Token(), std::move(label)};
    if (Resume(entry)) entries_.push_back(std::move(entry));
}

bool SequenceRunner::IsDue(const SequenceWait& wait) const {
    switch (wait.kind) {
        case SequenceWait::Kind::Seconds:
            // The small tolerance absorbs rounding in summed time: ten steps of 0.1 add up to just
            // under 1.0, which would otherwise cost one more frame.
            return time_.time >= wait.untilGameTime - 1e-9;
        case SequenceWait::Kind::NextFrame:
            // Strictly greater, so a wait begun in frame 7 is not met by a pass later in frame 7,
            // only from frame 8 on.
            return time_.frameCount > wait.afterFrame;
        case SequenceWait::Kind::Until:
            return wait.ready();
        case SequenceWait::Kind::None:
            return true;
    }
    return true;
}

bool SequenceRunner::Resume(Entry& entry) {
    auto& promise = entry.handle.promise();
    // Cleared first because the awaiter writes the next wait during resume. A sequence that
    // suspends without setting one keeps None and is due at the next pass.
    promise.wait = {};
    entry.handle.resume();
    // An exception that escaped the coroutine body was stored by the promise and leaves it at its
    // final suspend point, so done() below is true and the frame is destroyed.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            onError_(entry.label + ": " + e.what());
        }
        promise.error = nullptr;
    }
    if (entry.handle.done()) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    return true;
}

void SequenceRunner::ResumeDue() {
    // Sequences started while resuming wait for the next frame's pass.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || !entry.owner.alive()) continue;
        // An Until condition is game code run outside the sequence: a failure ends the sequence.
        bool due = false;
        try {
            due = IsDue(entry.handle.promise().wait);
        } catch (const std::exception& e) {
            onError_(entry.label + ": " + e.what());
            std::exchange(entry.handle, {}).destroy();
            continue;
        }
        if (!due) continue;
        // Resume on a copy: the sequence may start others, which can move the vector.
        Entry current = entry;
        bool running = Resume(current);
        // Indexes again instead of using entry, which may dangle once Resume has made the vector
        // grow.
        entries_[i].handle = running ? current.handle : TimedSequence::Handle{};
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void SequenceRunner::DropOrphans() {
    std::erase_if(entries_, [](Entry& e) {
        if (e.owner.alive()) return false;
        // Destroying a suspended coroutine also runs the destructors of its live locals.
        e.handle.destroy();
        return true;
    });
}

void SequenceRunner::Clear() {
    for (Entry& entry : entries_)
        if (entry.handle) entry.handle.destroy();
    entries_.clear();
}

}  // namespace engine
