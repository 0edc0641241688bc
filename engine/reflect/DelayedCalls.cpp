/*
 * Queues component methods by name against the clock, then takes out those due and calls them.
 */
#include "engine/reflect/DelayedCalls.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/text/DidYouMean.h"
#include "engine/time/Time.h"

namespace engine {

void DelayedCalls::Schedule(Component& component, const std::string& method, float delay) {
    const TypeInfo* type = component.typeInfo();
    if (!type || !type->FindMethod(method, 0)) {
        onError_(fmt::format("Invoke: {} has no method \"{}\"{}", type ? type->name : "component",
                             method, type ? DidYouMean(method, type->MethodNames()) : ""));
        return;
    }
    calls_.push_back({Ref<Component>(component), method, time_.time + delay});
}

void DelayedCalls::RunDue() {
    // The small margin keeps rounding in the clock from holding a call back until a later run.
    double now = time_.time + 1e-9;
    std::vector<Call> due;
    std::erase_if(calls_, [&](Call& call) {
        if (!call.component) return true;
        if (call.dueTime > now) return false;
        due.push_back(std::move(call));
        return true;
    });
    // Runs from its own list because a called method may schedule more; those wait for the next
    // RunDue, even with zero delay.
    for (Call& call : due) {
        Component* c = call.component.Get();
        // An earlier call in this batch may have destroyed the component.
        if (!c) continue;
        // Not checked for null: Schedule queues only names it found.
        const MethodInfo* method = c->typeInfo()->FindMethod(call.method, 0);
        c->scene().Guarded(*c, call.method.c_str(), [&] { method->call(*c); });
    }
}

}  // namespace engine
