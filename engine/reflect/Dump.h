#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

// The reflected state of an object: header, transform, every registered field per component.
nlohmann::json DumpObject(const SceneObject& object);

}  // namespace engine
