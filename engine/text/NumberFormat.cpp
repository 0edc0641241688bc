/*
 * Turns floats into display text, with one spelling for both zeros.
 */
#include "engine/text/NumberFormat.h"

#include <fmt/format.h>

namespace engine {

std::string FormatNumber(float value) {
    if (value == 0.0f) return "0";  // also -0
    return fmt::format("{:.7g}", value);
}

}  // namespace engine
