/*
 * Adds a change to a 32-bit count in 64-bit arithmetic, so that a result out of range can be seen,
 * clamped and logged.
 */
#include "game/flow/SavedCount.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/runtime/Engine.h"

namespace game {

int AddToCount(const engine::Component& by, const std::string& what, int count, long long change) {
    constexpr long long kLeast = std::numeric_limits<int>::min();
    constexpr long long kMost = std::numeric_limits<int>::max();
    long long sum = count + change;
    if (sum >= kLeast && sum <= kMost) return static_cast<int>(sum);
    // For example, 2147483647 plus 5 is held at 2147483647, and +5 is logged as not counted.
    int held = static_cast<int>(std::clamp(sum, kLeast, kMost));
    by.engine().transcript.Add(
        "store", fmt::format("{} stays at {}, the {} it can be ({:+} not counted)", what, held,
                             sum > kMost ? "most" : "least", sum - held));
    return held;
}

}  // namespace game
