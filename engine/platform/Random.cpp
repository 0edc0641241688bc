#include "engine/platform/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Own arithmetic rather than std distributions, whose output differs between libraries.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t draw = (static_cast<std::uint64_t>(generator_()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

float Random::Range(float min, float max) {
    double unit = static_cast<double>(generator_()) / 4294967295.0;
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
