#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/scene/Component.h"

namespace engine {

// Named animation parameters (bool, float, trigger). Nothing plays skeletal clips headless;
// what the game sets is kept, dumped, and read by the renderer.
class Animator : public Component {
public:
    static void Register(Registry& registry);

    void SetBool(const std::string& name, bool value) { parameters_[name] = value; }
    void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { parameters_[name] = Trigger{false}; }

    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // How often a trigger was set, so repeated one-shot actions show.
    int TriggerCount(const std::string& name) const;

    nlohmann::json ParametersAsJson() const;
    void SetParametersFromJson(const nlohmann::json& parameters);

private:
    struct Trigger {
        bool set;
    };
    std::map<std::string, std::variant<bool, float, Trigger>> parameters_;
    std::map<std::string, int> triggerCounts_;
};

}  // namespace engine
