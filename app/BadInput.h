#pragma once

#include <stdexcept>
#include <string>

namespace arcade {

// Input the player or developer gave that cannot be used: a bad option, script, game mode or
// scene. The message is one line that names what is wrong; the command exits with code 2.
class BadInput : public std::runtime_error {
public:
    explicit BadInput(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace arcade
