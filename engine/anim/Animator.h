#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/math/Vector.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// One parameter value, as a scene binding sets it: {"name": "isAnswering", "value": true}
// (a boolean sets a bool, a number a float).
struct AnimatorParameter {
    std::string name;
    std::variant<bool, float> value;
};

template <>
struct FieldCodec<AnimatorParameter> {
    static void Read(const json& v, AnimatorParameter& out, LoadContext& c);
    static json Write(const AnimatorParameter& v);
    static std::string TypeName(const Registry&) { return "animator parameter"; }
};

// Named animation parameters (bool, float, trigger). The characters are built of simple
// shapes with no clips to play: what the game sets is kept and dumped. It also holds the right
// hand's inverse-kinematics goal, which an ArmIK on the object reaches for.
class Animator : public Component {
public:
    static void Register(Registry& registry);

    void SetBool(const std::string& name, bool value) { parameters_[name] = value; }
    void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { parameters_[name] = Trigger{false}; }
    // For scene bindings (buttons, events), which pass one value.
    void SetParameter(const AnimatorParameter& parameter);

    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // How often a trigger was set, so repeated one-shot actions show.
    int TriggerCount(const std::string& name) const;

    nlohmann::json ParametersAsJson() const;
    void SetParametersFromJson(const nlohmann::json& parameters);

    // Where the right hand reaches in the inverse-kinematics pass (world space), and how far:
    // 0 leaves the arm as posed, 1 puts the hand on the goal.
    void SetRightHandIKPosition(const Vector3& position) { rightHandGoal_ = position; }
    void SetRightHandIKWeight(float weight) { rightHandWeight_ = weight; }
    Vector3 rightHandIKPosition() const { return rightHandGoal_; }
    float rightHandIKWeight() const { return rightHandWeight_; }

private:
    struct Trigger {
        bool set;
    };
    std::map<std::string, std::variant<bool, float, Trigger>> parameters_;
    std::map<std::string, int> triggerCounts_;
    Vector3 rightHandGoal_{0, 0, 0};
    float rightHandWeight_ = 0;
};

}  // namespace engine
