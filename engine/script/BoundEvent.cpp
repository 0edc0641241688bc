/*
 * Turns the call lists written in scene data into ready closures and runs them. Read checks each
 * entry and resolves its target, then one of two binders finds the method and takes in the
 * argument, so a wrong name is reported at load and not when the event fires. Each binder returns
 * a closure over a Ref plus the target's life token, which Invoke tests before calling. Write
 * gives descriptions only, plain strings that Read does not accept back.
 */
#include "engine/script/BoundEvent.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/DidYouMean.h"

namespace engine {

void BoundEvent::Invoke() {
    // Iterates over a copy because a call may reach RemoveAllListeners or AddPersistent on this
    // same event, which would invalidate the loop. Calls removed that way still run this time. The
    // token is tested just before each call, so a target destroyed by an earlier call is skipped.
    std::vector<PersistentCall> calls = persistent_;
    for (const PersistentCall& call : calls)
        if (call.target.alive()) call.invoke();
    // Raise takes its own snapshot only here, so a code listener added by one of the calls above
    // already runs in this Invoke.
    runtime_.Raise();
}

namespace {

BoundEvent::PersistentCall BindSceneObjectCall(SceneObject& object, const std::string& method,
                                               const json& call, LoadContext& c) {
    if (method != "SetActive")
        c.Fail("SceneObject has no bindable method \"" + method + "\"" +
               DidYouMean(method, {"SetActive"}));
    if (!call.contains("arg")) c.Fail("SetActive needs an \"arg\" of true or false");
    bool active = false;
    FieldCodec<bool>::Read(call["arg"], active, c);
    Ref<SceneObject> target(object);
    return {object.Token(), [target, active] { target->SetActive(active); },
            object.Path() + " SceneObject.SetActive"};
}

BoundEvent::PersistentCall BindComponentCall(SceneObject& object, const std::string& typeName,
                                             const std::string& method, const json& call,
                                             LoadContext& c) {
    Component* component = FindComponentNamed(object, typeName);
    // The lines below dereference component without another check, so they count on Fail not
    // returning.
    if (!component) c.Fail(HasNo(object, typeName));
    const TypeInfo* type = c.registry().Find(typeName);
    // Presence of the key decides, not its value: "arg": null still looks for the one-argument
    // form of the method.
    int arity = call.contains("arg") ? 1 : 0;
    const MethodInfo* info = type ? type->FindMethod(method, arity) : nullptr;
    if (!info)
        c.Fail(typeName + " has no bindable method \"" + method + "\" taking " +
               (arity ? "one argument" : "no argument") +
               DidYouMean(method, type ? type->MethodNames() : std::vector<std::string>{}));
    // The argument and load context are used up here; the stored function needs only the
    // component.
    std::function<void(Component&)> invoke = arity ? info->bind(call["arg"], c) : info->call;
    Ref<Component> target(component);
    return {component->Token(), [target, invoke] { invoke(*target); },
            object.Path() + " " + typeName + "." + method};
}

}  // namespace

void FieldCodec<BoundEvent>::Read(const json& v, BoundEvent& out, LoadContext& c) {
    if (!v.is_array()) c.Fail("expected a list of calls, found " + JsonTypeName(v));
    std::string field = c.field;
    BoundEvent event;
    for (size_t i = 0; i < v.size(); ++i) {
        // Puts the entry's index into the error location, so the third call of a field "onClick"
        // is reported as "onClick[2]". The plain name is put back after the loop.
        c.field = field + "[" + std::to_string(i) + "]";
        const json& call = v[i];
        if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
            !call["method"].is_string())
            c.Fail(
                "a call needs \"target\" and \"method\" (and optionally \"component\", \"arg\")");
        for (const auto& [key, value] : call.items())
            if (key != "target" && key != "component" && key != "method" && key != "arg")
                c.Fail("unknown key \"" + key + "\" in a call" +
                       DidYouMean(key, {"target", "component", "method", "arg"}));
        SceneObject& object = ResolveReferencedObject(call["target"], c);
        std::string method = call["method"].get<std::string>();
        std::string typeName = call.value("component", std::string("SceneObject"));
        event.AddPersistent(typeName == "SceneObject"
                                ? BindSceneObjectCall(object, method, call, c)
                                : BindComponentCall(object, typeName, method, call, c));
    }
    c.field = field;
    // Replaces out only once the whole list has been read, and replaces all of it, including
    // listeners added by code.
    out = std::move(event);
}

json FieldCodec<BoundEvent>::Write(const BoundEvent& v) {
    json calls = json::array();
    for (const auto& call : v.persistentCalls()) calls.push_back(call.description);
    return calls;
}

}  // namespace engine
