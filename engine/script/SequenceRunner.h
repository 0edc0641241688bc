#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/script/TimedSequence.h"

namespace engine {

struct Time;

// Resumes the scene's sequences once per frame, after the update step.
class SequenceRunner {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    SequenceRunner(const Time& time, ErrorSink onError)
        : time_(time), onError_(std::move(onError)) {}
    ~SequenceRunner() { Clear(); }
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence up to its first wait; it keeps running while `owner` lives.
    void Start(TimedSequence sequence, const Lifetime& owner, std::string label);
    void ResumeDue();
    // Ends sequences whose owner is gone.
    void DropOrphans();
    void Clear();
    size_t Count() const { return entries_.size(); }

    const Time& time() const { return time_; }

private:
    struct Entry {
        TimedSequence::Handle handle;
        LifeToken owner;
        std::string label;
    };
    bool IsDue(const SequenceWait& wait) const;
    // Resumes the entry; returns false once it has finished (and destroys it).
    bool Resume(Entry& entry);

    const Time& time_;
    ErrorSink onError_;
    std::vector<Entry> entries_;
};

}  // namespace engine
