#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;
struct Time;

// Registered methods of components called by name after a delay in game time (Invoke).
class DelayedCalls {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    DelayedCalls(const Time& time, ErrorSink onError) : time_(time), onError_(std::move(onError)) {}

    // A method the type does not register is reported at once and never called.
    void Schedule(Component& component, const std::string& method, float delay);
    // Calls the due ones whose component still lives, each guarded as a hook is.
    void RunDue();
    void Clear() { calls_.clear(); }

private:
    struct Call {
        Ref<Component> component;
        std::string method;
        double dueTime;
    };
    const Time& time_;
    ErrorSink onError_;
    std::vector<Call> calls_;
};

}  // namespace engine
