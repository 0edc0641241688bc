/*
 * Turns a state into text by using its number as an index into a name table.
 */
#include "game/level/PlayerStateName.h"

#include <array>

namespace game {

std::string PlayerStateName(Player::PlayerStateType state) {
    // The order must follow the enumeration's values: 3 gives THROW, while 7 is past the end and
    // gives "7".
    static constexpr std::array<const char*, 7> kNames{"WALKING", "IDLE",      "JOGBOX", "THROW",
                                                       "FLAIR",   "WAVEDANCE", "DEATH"};
    int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(kNames.size())) return std::to_string(index);
    return kNames[static_cast<size_t>(index)];
}

}  // namespace game
