#pragma once

#include <string>

namespace engine {

// How the game shows a float: general format with up to 7 significant digits, so a whole
// number prints without a decimal point (10 → "10", 12.5 → "12.5").
std::string FormatNumber(float value);

}  // namespace engine
