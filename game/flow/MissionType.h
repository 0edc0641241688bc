#pragma once

#include <array>

#include "engine/reflect/EnumNames.h"

namespace game {

// A level's numbered missions; a mission passed as an int uses the same number.
enum class MissionType {
    MISSION0,
    MISSION1,
    MISSION2,
    MISSION3,
    MISSION4,
    MISSION5,
    MISSION6,
    MISSION7,
    MISSION8,
    MISSION9
};

}  // namespace game

template <>
struct engine::EnumNames<game::MissionType> {
    static constexpr std::array names = {"MISSION0", "MISSION1", "MISSION2", "MISSION3",
                                         "MISSION4", "MISSION5", "MISSION6", "MISSION7",
                                         "MISSION8", "MISSION9"};
};
