/*
 * Numbers the runner's animation states and gives them text names for reflection.
 */
#pragma once

#include <array>

#include "engine/reflect/EnumNames.h"

namespace game {

// The runner's animation state.
enum class PlayerStateType {
    WALKING = 0,
    IDLE = 1,
    JOGBOX = 2,
    THROW = 3,
    FLAIR = 4,
    WAVEDANCE = 5,
    DEATH = 6
};

}  // namespace game

template <>
struct engine::EnumNames<game::PlayerStateType> {
    // A name's index is its state's value: names[3] is "THROW" for THROW = 3.
    static constexpr std::array names = {"WALKING", "IDLE",      "JOGBOX", "THROW",
                                         "FLAIR",   "WAVEDANCE", "DEATH"};
};
