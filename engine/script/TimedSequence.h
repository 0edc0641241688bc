#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class SequenceRunner;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, NextFrame, Until } kind = Kind::None;
    double untilGameTime = 0;     // Seconds: resume once scaled game time reaches this
    long long afterFrame = 0;     // NextFrame: resume in a later frame than this
    std::function<bool()> ready;  // Until: resume once this returns true
};

// A routine that waits in scaled game time or for frames; run by the scene, owned by the
// object that started it, and ended with it.
class TimedSequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        SequenceWait wait;
        std::exception_ptr error;

        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle handle) : handle_(handle) {}
    TimedSequence(TimedSequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedSequence& operator=(TimedSequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence() { Reset(); }

    // Hands the coroutine over to its runner.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits this many seconds of scaled game time (a time scale of 0 holds it).
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame.
struct Until {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(TimedSequence::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
