#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

// The reflected view of an object: header, transform, and per component every registered field
// in the order the type declares them, scene fields and state together; the names of the state
// fields are listed under "stateFields".
nlohmann::ordered_json DumpObject(const SceneObject& object);

// Each path with its object's view, null for a path that names no object.
nlohmann::ordered_json DumpObjects(const Scene* scene, const std::vector<std::string>& paths);

}  // namespace engine
