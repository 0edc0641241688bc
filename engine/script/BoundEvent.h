#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/script/Event.h"

namespace engine {

// A scene-wired list of argument-free listeners: calls stored in the scene file (target
// object, component type, method, optional constant argument) plus listeners added by code.
class BoundEvent {
public:
    struct PersistentCall {
        LifeToken target;
        std::function<void()> invoke;
        std::string description;  // "/Path Component.Method", for dumps
    };

    void AddPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }
    void AddListener(const Lifetime& owner, std::function<void()> listener) {
        runtime_.Add(owner, [listener = std::move(listener)] { listener(); });
    }
    // Scene-wired calls too: code that rewires a button drops what the scene gave it.
    void RemoveAllListeners() {
        persistent_.clear();
        runtime_.Clear();
    }
    // Scene-wired calls first, then code listeners, each in the order added.
    void Invoke();
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    size_t listenerCount() const { return runtime_.Count(); }

private:
    std::vector<PersistentCall> persistent_;
    Event<> runtime_;
};

template <>
struct FieldCodec<BoundEvent> {
    static void Read(const json& v, BoundEvent& out, LoadContext& c);
    static json Write(const BoundEvent& v);
    static std::string TypeName(const Registry&) { return "event bindings"; }
};

}  // namespace engine
