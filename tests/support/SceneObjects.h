/*
 * Builds scene objects as plain JSON values, with no engine needed. Node describes a name,
 * components and children, while Thing leaves out children and adds a tag and a position. Vec
 * supplies the [x, y, z] arrays for the transforms.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/math/Vector.h"

// Scene-file pieces that tests of every part build their scenes from.
namespace testing_support {

inline nlohmann::json Vec(const engine::Vector3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// The defaults are json::array() so that a bare node holds [] for both lists; a default-built json
// would be null.
inline nlohmann::json Node(const std::string& name,
                           nlohmann::json components = nlohmann::json::array(),
                           nlohmann::json children = nlohmann::json::array()) {
    return {
        {"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// An object at `position` with these components.
inline nlohmann::json Thing(const std::string& name, const engine::Vector3& position,
                            nlohmann::json components, const std::string& tag = "Untagged") {
    return {{"name", name},
            {"tag", tag},
            {"transform", {{"position", Vec(position)}}},
            {"components", std::move(components)}};
}

// "/Camera", tagged MainCamera.
inline nlohmann::json CameraObject(const engine::Vector3& position = {0, 0, 0},
                                   const engine::Vector3& rotation = {0, 0, 0}) {
    // The extra braces around the component matter: they give [{"type": "Camera"}], and one pair
    // fewer would give a bare object.
    return {{"name", "Camera"},
            {"tag", "MainCamera"},
            {"transform", {{"position", Vec(position)}, {"rotation", Vec(rotation)}}},
            {"components", {{{"type", "Camera"}}}}};
}

}  // namespace testing_support
