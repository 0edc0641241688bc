#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data file that cannot be used; the message names the file, object, component and field.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
