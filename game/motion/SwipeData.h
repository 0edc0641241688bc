#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"

namespace game {

enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// One swipe, as SwipeDetector.OnSwipe passes it: StartPosition is the finger's latest position
// when the swipe was judged, EndPosition where the swipe began (screen pixels).
struct SwipeData {
    engine::Vector2 StartPosition{0, 0};
    engine::Vector2 EndPosition{0, 0};
    SwipeDirection Direction = SwipeDirection::Up;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SwipeDirection> {
    static constexpr std::array names = {"Up", "Down", "Left", "Right"};
};
