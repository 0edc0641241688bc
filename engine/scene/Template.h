#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A stored object description, copied into a scene when spawned.
struct Template {
    std::string name;
    std::string file;
    nlohmann::json description;
};
using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
