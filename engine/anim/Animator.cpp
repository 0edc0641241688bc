/*
 * Keeps named parameters in one map, where the last write to a name decides whether it holds a
 * bool, a float or a trigger, and counts trigger sets in a second map. Values arrive from game
 * code, from scene bindings as an AnimatorParameter, or from the "parameters" JSON object, which
 * is checked entry by entry before it is applied. Reading a name that is absent or holds another
 * kind gives false or 0.
 */
#include "engine/anim/Animator.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    parameters_[name] = Trigger{true};
    // The count lives outside the parameter, so ResetTrigger leaves it alone: two sets and a reset
    // read as not set, count 2.
    ++triggerCounts_[name];
}

void Animator::SetParameter(const AnimatorParameter& parameter) {
    // The stored variant has one more alternative than the incoming one, so the held value is
    // unpacked and wrapped again; naming the type gives both visits the same return type.
    parameters_[parameter.name] = std::visit(
        [](auto value) { return std::variant<bool, float, Trigger>(value); }, parameter.value);
}

void FieldCodec<AnimatorParameter>::Read(const json& v, AnimatorParameter& out, LoadContext& c) {
    // The size test turns away extra keys, so a misspelt one is not silently ignored.
    if (!v.is_object() || !v.contains("name") || !v.contains("value") || v.size() != 2)
        c.Fail("expected {\"name\": parameter, \"value\": a boolean or a number}");
    FieldCodec<std::string>::Read(v["name"], out.name, c);
    const json& value = v["value"];
    if (value.is_boolean())
        out.value = value.get<bool>();
    else
        out.value = ReadFloat(value, c);
}

json FieldCodec<AnimatorParameter>::Write(const AnimatorParameter& v) {
    return {{"name", v.name},
            {"value", std::visit([](auto value) { return json(value); }, v.value)}};
}

bool Animator::GetBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && std::holds_alternative<bool>(it->second) &&
           std::get<bool>(it->second);
}

float Animator::GetFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && std::holds_alternative<float>(it->second)
               ? std::get<float>(it->second)
               : 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && std::holds_alternative<Trigger>(it->second) &&
           std::get<Trigger>(it->second).set;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

nlohmann::json Animator::ParametersAsJson() const {
    // A trigger becomes an object, for example {"trigger": false, "count": 2}, while bools and
    // floats stay plain values.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : parameters_) {
        if (std::holds_alternative<bool>(value))
            out[name] = std::get<bool>(value);
        else if (std::holds_alternative<float>(value))
            out[name] = std::get<float>(value);
        else
            out[name] = {{"trigger", std::get<Trigger>(value).set}, {"count", TriggerCount(name)}};
    }
    return out;
}

// Merges into the map: names not mentioned keep their values. Whole numbers become floats, so 3 is
// stored as 3.0.
void Animator::SetParametersFromJson(const nlohmann::json& parameters) {
    for (const auto& [name, value] : parameters.items()) {
        if (value.is_boolean())
            SetBool(name, value.get<bool>());
        else
            SetFloat(name, value.get<float>());
    }
}

void Animator::Register(Registry& registry) {
    // Parameters are a map, not a member per name: read and written as one JSON object.
    registry.Register<Animator>("Animator")
        .CustomField(
            "parameters", "parameter values by name",
            [](Animator& animator, const json& value, LoadContext& context) {
                if (!value.is_object()) context.Fail("expected an object of parameter values");
                for (const auto& [name, v] : value.items())
                    if (!v.is_boolean() && !v.is_number())
                        context.Fail("parameter \"" + name + "\" must be a boolean or a number");
                animator.SetParametersFromJson(value);
            },
            [](const Animator& animator) { return animator.ParametersAsJson(); })
        .Method("SetParameter", &Animator::SetParameter);
}

}  // namespace engine
